#include "apoio.h"
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>

#include "platform/log.h"
#include "shell/saida.h"
#include "shell/semana.h"

namespace {

using namespace apoio;
using platform::DateTime;

TEST(SemanasDecorridas, ContaDoDomingoNaHoraGuardada) {
    struct Caso {
        DateTime guardada, agora;
        int semanas;
    };
    const Caso casos[] = {
        {dt(2026, 12, 9, 10), dt(2026, 12, 13, 9), 0},   // Wednesday 10:00 -> Sunday 09:00
        {dt(2026, 12, 9, 10), dt(2026, 12, 13, 11), 1},  // -> Sunday 11:00
        {dt(2026, 12, 7, 8), dt(2026, 12, 14, 9), 1},    // Monday 08:00 -> next Monday 09:00
        {dt(2026, 12, 9, 10), dt(2026, 12, 30, 10), 3},
        {dt(2026, 12, 9, 10), dt(2026, 12, 9, 10), 0},   // same moment
        {dt(2026, 12, 9, 10), dt(2026, 12, 1, 10), 0},   // clock set back
        {DateTime(-1.0e6), dt(2026, 12, 9), 32767},      // millennia ago: capped, no overflow
    };
    for (const Caso& c : casos) EXPECT_EQ(shell::semanas_decorridas(c.guardada, c.agora), c.semanas);
}

TEST(AutoAbastecimento, VerdadeiroComAlgumaEncomenda) {
    model::reinicia_estado();
    EXPECT_FALSE(shell::auto_abastecimento());
    model::horta().seq_cult[21] = 1;
    EXPECT_TRUE(shell::auto_abastecimento());
    model::reinicia_estado();
}

class NovaSemana : public Ambiente {
protected:
    void SetUp() override {
        Ambiente::SetUp();
        model::inicia_culturas();
        model::sessao().dir_anima = "C:";
        grava_semana(0, dt(2026, 12, 9, 10));
    }
    // A lettuce in bed 0 in the last week of its cycle, its final harvest done.
    void planta_alface() {
        auto& h = model::horta();
        h.cult_can[0] = model::cod_alface;
        h.nome_can[0] = "Alface";
        h.idade_can[0] = model::catalogo().ciclo_cult[model::cod_alface] - 1;
        h.check_can[0] = true;
        h.ult_cult[0] = model::cod_couve;
    }
    int linhas_st() {
        auto db = banco();
        auto rs = db->OpenRecordset("st");
        return rs->RecordCount();
    }
};

TEST_F(NovaSemana, UmaSemanaComCulturaAvisaEnvelheceEGuardaTudo) {
    planta_alface();
    auto& h = model::horta();
    h.cult_sem[3] = model::cod_alface;  // seedlings ready this week: emptied by the step
    h.idade_sem[3] = model::catalogo().sem_cult[model::cod_alface];
    platform::SetNow(dt(2026, 12, 13, 11));
    shell::nova_semana(false);
    ASSERT_EQ(dialogos.size(), 2u);
    EXPECT_EQ(dialogos[0].legenda, "Nova Semana");
    EXPECT_EQ(dialogos[0].texto, "C:\\anima\\novasema.jpg");
    EXPECT_EQ(dialogos[0].linha, "Passou uma semana!");
    // The lettuce was harvested: only the lot is told.
    EXPECT_EQ(dialogos[1].texto, "Enquanto o jogo estava fechado, as mudas de um lote da sementeira passaram do tempo "
                                 "de transplante e foram retiradas.");
    EXPECT_EQ(h.cult_sem[3], model::nenhuma);
    EXPECT_EQ(h.cult_can[0], 0);
    EXPECT_EQ(h.ult_cult[0], model::cod_alface);
    EXPECT_EQ(h.penult_cult[0], model::cod_couve);
    EXPECT_EQ(h.nome_can[0], "");
    EXPECT_EQ(linhas_st(), 1);
    EXPECT_EQ(le_semana("data").ToDate(), dt(2026, 12, 13, 11));
}

TEST_F(NovaSemana, DomingoAntesDaHoraGuardaADataSemEnvelhecer) {
    planta_alface();
    platform::SetNow(dt(2026, 12, 13, 9));
    shell::nova_semana(false);
    EXPECT_TRUE(dialogos.empty());
    EXPECT_EQ(model::horta().cult_can[0], model::cod_alface);
    EXPECT_EQ(le_semana("data").ToDate(), dt(2026, 12, 13, 9));
}

TEST_F(NovaSemana, RelogioAtrasadoNaoMudaNadaEAvisaQuandoPassaDeUmDia) {
    planta_alface();
    platform::SetNow(dt(2026, 12, 9, 9));  // an hour back: nothing to tell
    shell::nova_semana(false);
    EXPECT_TRUE(dialogos.empty());
    platform::SetNow(dt(2026, 12, 1, 10));
    shell::nova_semana(false);
    ASSERT_EQ(dialogos.size(), 1u);
    EXPECT_EQ(dialogos[0].texto.rfind("O jogo já contou as semanas até o dia 09/12/2026, mas o relógio", 0), 0u)
        << dialogos[0].texto;
    EXPECT_NE(dialogos[0].texto.find("Chame o professor."), std::string::npos) << dialogos[0].texto;
    EXPECT_EQ(model::horta().idade_can[0], model::catalogo().ciclo_cult[model::cod_alface] - 1);
    EXPECT_EQ(le_semana("data").ToDate(), dt(2026, 12, 9, 10));
    EXPECT_EQ(linhas_st(), 0);
}

TEST_F(NovaSemana, SaltoGrandeGuardaACopiaDaHortaEContaAsSemanas) {
    planta_alface();
    {
        auto db = banco();
        auto rs = db->OpenRecordset("st");
        rs->AddNew();
        rs->SetField("indice", 0);
        rs->SetField("cod_cult", model::cod_alface);
        rs->Update();
    }
    platform::SetNow(dt(2036, 12, 10, 11));  // a clock ten years ahead

    // First on a disk that takes no more than 100 KB a file: the copy cannot
    // be made, so the garden is neither aged nor saved.
    platform::Workspace::Default().CloseAll();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(platform::ResolvePath(model::caminho_banco()).c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE lastro (x BLOB); INSERT INTO lastro VALUES (randomblob(300000));",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const pid_t jogo = ::fork();
    ASSERT_GE(jogo, 0);
    if (jogo == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit disco{100000, 100000};
        ::setrlimit(RLIMIT_FSIZE, &disco);
        shell::nova_semana(false);
        t::ProcessEvents();
        for (const auto& d : dialogos) std::fprintf(stderr, "%s\n", d.texto.c_str());
        ::_exit(dialogos.size() == 1 && dialogos[0].texto.find("A horta não foi avançada.") != std::string::npos &&
                        model::horta().idade_can[0] == model::catalogo().ciclo_cult[model::cod_alface] - 1
                    ? 0
                    : 1);
    }
    int status = 0;
    ::waitpid(jogo, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(le_semana("data").ToDate(), dt(2026, 12, 9, 10));
    EXPECT_EQ(linhas_st(), 1);

    shell::nova_semana(false);
    ASSERT_EQ(dialogos.size(), 2u);
    EXPECT_EQ(dialogos[0].linha, "Passaram 522 semanas!");
    // The weeks are said once, by the picture.
    EXPECT_EQ(dialogos[1].texto, "Antes de contar essas semanas, o jogo guardou uma cópia da horta de antes delas. Se "
                                 "o relógio do computador estiver errado, chame o professor.");
    const std::string nome = "hortas00.mdb.2036-12-10_11-00.antes-de-522-semanas.bak";
    const auto copia = pasta / nome;
    ASSERT_TRUE(std::filesystem::exists(copia));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(copia.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT cod_cult FROM st WHERE indice = 0", -1, &st, nullptr);
    EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), model::cod_alface);
    sqlite3_finalize(st);
    sqlite3_close(db);

    // The clock set right: every start tells the pupil that the garden
    // before the jump is kept, and the log where.
    dialogos.clear();
    platform::ResetLog();
    platform::SetNow(dt(2026, 12, 11, 9));
    shell::nova_semana(false);
    ASSERT_EQ(dialogos.size(), 1u);
    const std::string& t = dialogos[0].texto;
    EXPECT_EQ(t.rfind("O jogo já contou as semanas até o dia 10/12/2036", 0), 0u) << t;
    EXPECT_NE(t.find("Nesse dia o jogo contou 522 semanas de uma vez e guardou uma cópia da horta de antes: o "
                     "professor pode trazê-la de volta."),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find(".bak"), std::string::npos) << t;
    EXPECT_TRUE(platform::WasLogged("shell.nova_semana.copia:" + copia.string()));
}

TEST_F(NovaSemana, NoveSemanasForaDizQuantosCanteirosELotesTerminaram) {
    planta_alface();
    auto& h = model::horta();
    h.cult_can[1] = h.cult_can[2] = model::cod_rabanete;  // 6 weeks in the bed
    h.cult_can[3] = model::cod_couve;                      // 24: still growing
    h.cult_sem[0] = model::cod_alface;
    h.cult_sem[1] = model::cod_couve;
    platform::SetNow(dt(2027, 2, 10, 11));
    platform::SetLogToStderr(true);
    testing::internal::CaptureStderr();
    shell::nova_semana(false);
    const std::string log = testing::internal::GetCapturedStderr();
    platform::SetLogToStderr(false);
    // A summer away: the pupil reads once what the weeks ended (not the
    // harvested lettuce) and that a copy was kept; the teacher finds in the
    // log where the copy is and how to put it back.
    ASSERT_EQ(dialogos.size(), 2u);
    EXPECT_EQ(dialogos[0].linha, "Passaram 9 semanas!");
    EXPECT_EQ(dialogos[1].texto, "Enquanto o jogo estava fechado, 2 canteiros chegaram ao fim do ciclo sem a colheita "
                                 "final e agora estão vagos, e as mudas de 2 lotes da sementeira passaram do tempo de "
                                 "transplante e foram retiradas. Antes de contar essas semanas, o jogo guardou uma "
                                 "cópia da horta de antes delas. Se o relógio do computador estiver errado, chame o "
                                 "professor.");
    EXPECT_EQ(h.cult_can[3], model::cod_couve);
    const std::string banco = (pasta / "hortas00.mdb").string();
    EXPECT_NE(log.find("cópia da horta guardada em \"" +
                       (pasta / "hortas00.mdb.2027-02-10_11-00.antes-de-9-semanas.bak").string() +
                       "\". Ela só serve quando o relógio do computador estava adiantado: depois de uma ausência "
                       "de verdade, o jogo contaria as mesmas semanas de novo. Para voltar a ela, com o relógio certo "
                       "e o jogo fechado, copie-a sobre \"" + banco + "\" e apague \"" + banco + "-wal\", se houver."),
              std::string::npos)
        << log;
}

TEST_F(NovaSemana, AvisoDosCanteirosSoContaOsQueChegaramAoFimDoCicloSemColheita) {
    // As the pupil meets it after one week away: a bed one week short of its
    // cycle is not said to have ended, one that reaches it without its final
    // harvest is, one whose final harvest was ticked is not, and a lot
    // emptied alone says nothing of beds.
    struct Caso {
        int semanas_para_o_fim[2];  // of the lettuces in beds 0 and 1 (0: no lettuce)
        bool marcado[2];            // their care of this week ticked
        bool lote_pronto;
        std::string aviso;  // "" when only the new week's picture shows
    };
    const std::string um = "Enquanto o jogo estava fechado, um canteiro chegou ao fim do ciclo sem a colheita final e "
                           "agora está vago.";
    const Caso casos[] = {
        {{2, 0}, {false, false}, false, ""},
        {{2, 2}, {false, false}, true,
         "Enquanto o jogo estava fechado, as mudas de um lote da sementeira passaram do tempo de transplante e foram "
         "retiradas."},
        {{1, 2}, {false, false}, false, um},
        {{1, 1}, {false, false}, false,
         "Enquanto o jogo estava fechado, 2 canteiros chegaram ao fim do ciclo sem a colheita final e agora estão "
         "vagos."},
        {{1, 0}, {true, false}, false, ""},
        {{1, 1}, {true, false}, false, um},
        {{1, 0}, {true, false}, true,
         "Enquanto o jogo estava fechado, as mudas de um lote da sementeira passaram do tempo de transplante e foram "
         "retiradas."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aviso);
        model::reinicia_estado();
        model::inicia_culturas();
        model::sessao().dir_anima = "C:";
        grava_semana(0, dt(2026, 12, 9, 10));
        dialogos.clear();
        auto& h = model::horta();
        for (int i = 0; i < 2; ++i) {
            if (c.semanas_para_o_fim[i] == 0) continue;
            h.cult_can[i] = model::cod_alface;
            h.idade_can[i] = model::catalogo().ciclo_cult[model::cod_alface] - c.semanas_para_o_fim[i];
            h.check_can[i] = c.marcado[i];
        }
        if (c.lote_pronto) {
            h.cult_sem[3] = model::cod_alface;
            h.idade_sem[3] = model::catalogo().sem_cult[model::cod_alface];
        }
        platform::SetNow(dt(2026, 12, 13, 11));
        shell::nova_semana(false);
        ASSERT_EQ(dialogos.size(), c.aviso.empty() ? 1u : 2u);
        EXPECT_EQ(dialogos[0].linha, "Passou uma semana!");
        if (!c.aviso.empty()) {
            EXPECT_EQ(dialogos[1].texto, c.aviso);
        }
    }
}

TEST_F(NovaSemana, UmFimDuranteUmAvisoGuardaASemanaComASuaData) {
    // The display gone while a start-up notice waits for the pupil: the end
    // request saves and the process ends right there. The garden aged by the
    // weeks is stored with its new date, so the next start neither tells the
    // weeks again nor ages the garden a second time. Each case in a child of
    // its own, which ends as the lost display ends the game.
    for (const bool no_segundo : {false, true}) {
        SCOPED_TRACE(no_segundo ? "no aviso do que terminou" : "na figura da nova semana");
        model::reinicia_estado();
        model::inicia_culturas();
        model::sessao().dir_anima = "C:";
        grava_semana(0, dt(2026, 11, 22, 10));  // three weeks before
        platform::Workspace::Default().CloseAll();  // no connection is shared with the child
        auto& h = model::horta();
        h.cult_can[7] = model::cod_tomate;
        h.idade_can[7] = 2;
        h.cult_can[1] = model::cod_rabanete;  // at its end: the second notice says so
        h.idade_can[1] = model::catalogo().ciclo_cult[model::cod_rabanete] - 1;
        platform::SetNow(dt(2026, 12, 13, 11));
        const pid_t filho = ::fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            (no_segundo ? durante_ok : durante_aviso) = [] {
                shell::encerra_de_fora();
                platform::Workspace::Default().EmptyLogs();
                std::fflush(nullptr);
                ::_exit(0);
            };
            shell::nova_semana(false);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(filho, &status, 0), filho);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        // The next start, in the same hour.
        model::reinicia_estado();
        model::inicia_culturas();
        ASSERT_TRUE(model::le_horta());
        EXPECT_EQ(h.idade_can[7], 5);
        EXPECT_EQ(h.cult_can[1], model::nenhuma);
        EXPECT_EQ(le_semana("data").ToDate(), dt(2026, 12, 13, 11));
        dialogos.clear();
        shell::nova_semana(false);
        EXPECT_TRUE(dialogos.empty());
        EXPECT_EQ(h.idade_can[7], 5);
        platform::Workspace::Default().CloseAll();
    }
}

TEST_F(NovaSemana, HortaVaziaNaoAvisaMasGuarda) {
    platform::SetNow(dt(2026, 12, 30, 12));
    shell::nova_semana(true);
    EXPECT_TRUE(dialogos.empty());
    EXPECT_EQ(le_semana("data").ToDate(), dt(2026, 12, 30, 12));
}

TEST_F(NovaSemana, DataAusenteEPrimeiraExecucao) {
    planta_alface();
    grava_semana(0, platform::Value());
    platform::SetNow(dt(2026, 12, 30, 12));
    shell::nova_semana(false);
    EXPECT_TRUE(dialogos.empty());
    EXPECT_EQ(model::horta().cult_can[0], model::cod_alface);
    EXPECT_EQ(le_semana("data").ToDate(), dt(2026, 12, 30, 12));
}

TEST_F(NovaSemana, JogoNaoLidoNaoEGravadoPorCima) {
    platform::SetNow(dt(2026, 12, 30, 12));
    shell::nova_semana(true, /*estado_carregado=*/false);
    EXPECT_EQ(le_semana("data").ToDate(), dt(2026, 12, 9, 10));
}

TEST_F(NovaSemana, GravacaoEDataNaMesmaTransacao) {
    planta_alface();
    {
        // The date cannot be written: the aged state must not be stored either.
        auto db = banco();
        sqlite3_exec(db->handle(),
                     "CREATE TRIGGER trava BEFORE UPDATE ON semana BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;",
                     nullptr, nullptr, nullptr);
        db->Close();
    }
    platform::SetNow(dt(2026, 12, 13, 11));
    shell::nova_semana(false);
    ASSERT_EQ(dialogos.size(), 2u);
    EXPECT_EQ(dialogos[1].nome, "ok");
    EXPECT_NE(dialogos[1].texto.find("Não foi possível salvar"), std::string::npos);
    EXPECT_EQ(linhas_st(), 0);
    EXPECT_EQ(le_semana("data").ToDate(), dt(2026, 12, 9, 10));
}

}  // namespace
