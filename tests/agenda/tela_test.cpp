// The agenda screen: load, activity clicks and their animations, navigation,
// the entry presentation, the forecast and printing.

#include <set>

#include "apoio.h"
#include "garden/trabalhando_na_horta.h"
#include "seedbed/controle_da_sementeira.h"
#include "seedbed/registro.h"
#include "shell/navegacao.h"

namespace agenda_test {
namespace {

using agenda::age;

// Fixture for the agenda screen tests, on top of AgendaTest. Its helpers tick the animation timer
// only while the agenda is still loaded, and read a picture's game path.
class TelaTest : public AgendaTest {
protected:
    // Ticks the animation timer while `f` is still the agenda: a screen
    // left too early is a failure to report, not a screen to tick.
    static bool na_tela(const age& f) { return pf::Forms::Find(agenda::nome_tela_agenda) == &f; }
    void tique(age& f, int n = 1) {
        // na_tela is checked before each tick: with n = 15 and a navigation on the 13th tick, only
        // 13 ticks run, and the caller's later checks see the screen change.
        for (int k = 0; k < n && na_tela(f); ++k) t::TickTimer(f.timer_);
    }
    // Pictures are compared by the path the game names them by, such as "E:\\anima\\pla06.bmp".
    static std::string figura(const pf::PictureBox& p) { return p.Picture().GamePath(); }
};

// Right after load, both the real-week label (tempo) and the shown-week label (terra) read 23, no
// action is running, and the animation timer is stopped.
TEST_F(TelaTest, CargaMostraASemanaEOsSemanarios) {
    auto& f = abre();
    EXPECT_EQ(f.tempo.Text(), "23");
    EXPECT_EQ(f.terra.Text(), "23");
    EXPECT_EQ(shell::estado_telas().tela_atual, "Agenda");
    EXPECT_EQ(shell::estado_telas().acao, shell::AcaoAtual{});
    // Interval 0 means no animation runs until a click starts one.
    EXPECT_EQ(f.timer_.Interval(), 0);
    EXPECT_EQ(f.relat.ReportFileName(), pasta_programa() + "\\relatb.rpt");
    EXPECT_EQ(f.regrot.ReportFileName(), pasta_programa() + "\\rrr.rpt");
    EXPECT_EQ(figura(f.pld), "E:\\anima\\pla06.bmp");
    EXPECT_EQ(f.MousePointer(), pf::vbCrosshair);
}

// An activity click speaks its cue once, records the action and sets the frame count to 61. The
// first tick shows pla06 and the next shows pla07. After 59 more ticks (2 + 59 = 61) the count is
// 0 on the resting picture, and the tick after that stops the timer.
TEST_F(TelaTest, CliqueDeAtividadeFalaEAnimaAteORepouso) {
    model::sessao().som_ligado = true;
    auto& f = abre();
    t::Click(f.pld);  // empty list
    EXPECT_EQ(tocou("\\agenpla.wav"), 1);
    EXPECT_EQ(shell::estado_telas().acao, agenda::Acao::pld);
    EXPECT_EQ(shell::estado_telas().quadro, 61);
    tique(f);
    EXPECT_EQ(figura(f.pld), "E:\\anima\\pla06.bmp");
    tique(f);
    EXPECT_EQ(figura(f.pld), "E:\\anima\\pla07.bmp");
    tique(f, 59);
    EXPECT_EQ(shell::estado_telas().quadro, 0);
    EXPECT_EQ(figura(f.pld), "E:\\anima\\pla06.bmp");
    tique(f);
    EXPECT_EQ(f.timer_.Interval(), 0);

}

TEST_F(TelaTest, CicloDaLimpezaPulaOQuadroDez) {
    // A list with lines speaks the other cue.
    model::sessao().som_ligado = true;
    planta(0, model::cod_cenoura, 2);
    auto& g = abre();
    t::Click(g.limp);
    EXPECT_EQ(tocou("\\agelim.wav"), 1);
    std::vector<std::string> vistos;
    for (int k = 0; k < 13; ++k) {  // one whole cycle of 12 frames, then the resting frame
        tique(g);
        vistos.push_back(figura(g.limp));
    }
    // None of the 13 pictures seen is li10, and the last one is the resting frame li06.
    EXPECT_EQ(std::count(vistos.begin(), vistos.end(), "E:\\anima\\li10.bmp"), 0);
    EXPECT_EQ(vistos.back(), "E:\\anima\\li06.bmp");
}

// Going to the garden: 12 ticks play the leave animation, and the screen still shows enx00c. The
// 13th tick plays vamhor.wav, unloads the agenda and loads the garden screen. For the gardener
// picture, INTRONEW is loaded within 15 ticks.
TEST_F(TelaTest, NavegacaoTocaADeixaETrocaDeTela) {
    model::sessao().som_ligado = true;
    auto& f = abre();
    t::Click(f.pic_horta);
    tique(f, 12);
    ASSERT_TRUE(na_tela(f));
    EXPECT_EQ(figura(f.pic_horta), "E:\\anima\\enx00c.bmp");
    tique(f);
    EXPECT_EQ(tocou("\\vamhor.wav"), 1);
    EXPECT_FALSE(pf::Forms::IsLoaded("age"));
    EXPECT_TRUE(pf::Forms::IsLoaded("trabalhando_na_horta"));

    // A fresh agenda is opened, as the first one was unloaded.
    auto& g = abre();
    t::Click(g.hortelino);
    tique(g, 15);
    EXPECT_FALSE(pf::Forms::IsLoaded("age"));
    EXPECT_TRUE(pf::Forms::IsLoaded("INTRONEW"));
}

// With trilha_fundo on, opening plays the entry song and starts the presentation, with Timer1 at
// 12000 ms. The first tick sets the frame count to 10000 - 8 and shows tra00. The seedbed picture
// still navigates while the presentation runs.
TEST_F(TelaTest, ApresentacaoDeEntradaEASementeiraSemQuadros) {
    auto& s = model::sessao();
    s.trilha_fundo = true;
    s.som_entrada_agenda = "E:\\audio\\caipira\\agendfim.wav";
    auto& f = abre();
    EXPECT_TRUE(f.intro_ativa);
    EXPECT_EQ(f.Timer1.Interval(), 12000);
    EXPECT_EQ(tocou("agendfim.wav"), 1);
    tique(f);
    EXPECT_EQ(shell::estado_telas().quadro, 10000 - 8);
    EXPECT_EQ(figura(f.tr), "E:\\anima\\tra00.bmp");

    t::Click(f.pic_semen);  // does not end the presentation
    EXPECT_TRUE(f.intro_ativa);
    tique(f);
    EXPECT_FALSE(pf::Forms::IsLoaded("age"));
    EXPECT_TRUE(pf::Forms::IsLoaded("controle_da_sementeira"));

    // A care click ends it; Timer1 would have too.
    auto& g = abre();
    // The end of the presentation stops Timer1 and leaves tr on tra04.
    t::Click(g.cof);
    EXPECT_FALSE(g.intro_ativa);
    EXPECT_EQ(g.Timer1.Interval(), 0);
    EXPECT_EQ(figura(g.tr), "E:\\anima\\tra04.bmp");
}

TEST_F(TelaTest, AvisoDuranteOsQuadrosNaoDesfazONavegarNemORepouso) {
    // With the entry song on, the "Tempos" notice opens while a picture's
    // frames play and the timer goes on beneath it: once it closes, the
    // picture ends as it would have, on its screen or on its resting frame,
    // and never shows a frame that does not exist.
    struct Caso {
        // A member pointer to the picture clicked, so one loop body runs the same steps for each
        // of the five pictures.
        pf::PictureBox age::*figura;
        const char* destino;  // nullptr: the agenda stays
        // The picture expected at rest when the agenda stays; "hoje" stands for the current week's
        // picture, model::pict_semana().
        std::string repouso;
    };
    const Caso casos[] = {
        {&age::hortelino, "INTRONEW", ""},
        {&age::pic_semen, "controle_da_sementeira", ""},
        {&age::pic_horta, "trabalhando_na_horta", ""},
        {&age::tempo_real, nullptr, "hoje"},
        {&age::previsao, nullptr, "E:\\anima\\planet01.bmp"},
    };
    for (const Caso& c : casos) {
        // Each case starts from a fresh fixture; this SetUp pairs with the TearDown at the end of
        // the loop body.
        SetUp();
        model::sessao().trilha_fundo = true;
        auto& f = abre();
        const auto tiques = [&](int n) {
            // Ticks stop early once the agenda is gone or its timer has stopped. Each picture
            // shown while still on the agenda must lie under \anima\, so no missing frame is ever
            // shown.
            for (int k = 0; k < n && na_tela(f) && f.timer_.Interval() != 0; ++k) {
                tique(f);
                if (na_tela(f)) {
                    EXPECT_NE(figura(f.*c.figura).find("\\anima\\"), std::string::npos) << k;
                }
            }
        };
        t::TickTimer(f.Timer1);  // the presentation is over
        t::Click(f.*c.figura);
        tiques(3);
        // The dialog hook runs 20 ticks while the notice opened by the lbl_tempo click is up,
        // which is the timer going on beneath it.
        durante_dialogo = [&] { tiques(20); };
        t::Click(f.lbl_tempo);
        ASSERT_TRUE(na_tela(f)) << "never left under the open notice";
        // Events queued while the notice was open run before the remaining ticks finish the
        // animation.
        t::ProcessEvents();
        tiques(40);
        if (c.destino) {
            EXPECT_TRUE(pf::Forms::IsLoaded(c.destino)) << c.destino;
            EXPECT_FALSE(na_tela(f)) << c.destino;
        } else {
            ASSERT_TRUE(na_tela(f));
            EXPECT_EQ(figura(f.*c.figura), c.repouso == "hoje" ? model::pict_semana() : c.repouso);
        }
        TearDown();
    }
}

// Two forecasts move the shown week from 23 to 24 to 25 while the real week stays 23, and they age
// the garden. A return to the real week must restore the beds and lots exactly.
TEST_F(TelaTest, PrevisaoETempoReal) {
    auto& h = model::horta();
    planta(0, model::cod_alface, 7);          // freed by the first step (cycle 8)
    h.check_can[0] = true;
    semeia(0, model::cod_alface, 4);          // emptied at age 5
    auto& f = abre();
    t::Click(f.previsao);
    EXPECT_EQ(f.terra.Text(), "24");
    EXPECT_EQ(f.tempo.Text(), "23");
    EXPECT_EQ(h.cult_can[0], model::nenhuma);
    EXPECT_EQ(h.ult_cult[0], model::cod_alface);
    EXPECT_EQ(h.cult_sem[0], model::nenhuma);
    t::Click(f.previsao);
    EXPECT_EQ(f.terra.Text(), "25");
    // The tables written for the report carry week 25, and the "rr" table holds 100 rows.
    for (const auto& l : linhas_tabela("relat", {"sem"})) EXPECT_EQ(l[0], "25");
    EXPECT_EQ(linhas_tabela("rr", {"mod"}).size(), 100u);

    tique(f, 23);
    EXPECT_EQ(figura(f.previsao), "E:\\anima\\planet01.bmp");

    // The return restores the lettuce bed with its age 7 and its check flag, restores the sown lot
    // and its caption, and 7 ticks bring tempo_real back to the current week's picture.
    t::Click(f.tempo_real);
    EXPECT_EQ(f.terra.Text(), "23");
    EXPECT_EQ(h.cult_can[0], model::cod_alface);
    EXPECT_EQ(h.idade_can[0], 7);
    EXPECT_TRUE(h.check_can[0]);
    EXPECT_EQ(h.cult_sem[0], model::cod_alface);
    EXPECT_EQ(f.cof1(0).Caption(), "Alface");
    tique(f, 7);
    EXPECT_EQ(figura(f.tempo_real), model::pict_semana());
}

// A forecast begun on the agenda goes on on the garden and the seedbed,
// where planting and sowing are refused with the week the agenda shows; the
// agenda's return to the real week finds that week as it was.
TEST_F(TelaTest, PrevisaoDaAgendaSoSeOlhaNasTelasDeTrabalho) {
    garden::registra_formularios();
    seedbed::registra_formularios();
    auto& h = model::horta();
    planta(0, model::cod_alface, 1);
    semeia(0, model::cod_couve, 1);
    // Snapshot of the real week's beds and lots, compared with them after the return.
    const auto real = h.mostrado();
    t::Click(abre().previsao);
    t::Click(abre().previsao);
    pf::Forms::Unload(agenda::nome_tela_agenda);

    pf::Forms::Show(garden::nome_tela_horta);
    t::ProcessEvents();
    auto& horta = pf::Forms::Get<garden::trabalhando_na_horta>(garden::nome_tela_horta);
    // Drags the carrot onto the point (230, 230) of the garden picture. Both this and the cabbage
    // drag to lot 9 must be refused, with the forecast week 25 named in the message.
    t::DragTo(horta.c_cen, horta.horta, 42 * 5 + 20, 42 * 5 + 20);
    pf::Forms::Unload(garden::nome_tela_horta);
    pf::Forms::Show(seedbed::nome_tela_sementeira);
    t::ProcessEvents();
    auto& sementeira = pf::Forms::Get<seedbed::controle_da_sementeira>(seedbed::nome_tela_sementeira);
    t::DragTo(sementeira.c_rep, sementeira.Image3(9), 10, 10);
    pf::Forms::Unload(seedbed::nome_tela_sementeira);

    // Exactly two refusals: one from the garden and one from the seedbed.
    ASSERT_EQ(dialogos.size(), 2u);
    for (const Dialogo& d : dialogos)
        EXPECT_NE(d.mensagem.find("previsão da semana 25:"), std::string::npos) << d.mensagem;
    auto& f = abre();
    EXPECT_EQ(f.terra.Text(), "25");
    t::Click(f.tempo_real);
    EXPECT_EQ(h.cult_can, real.cult_can);
    EXPECT_EQ(h.idade_can, real.idade_can);
    EXPECT_EQ(h.cult_sem, real.cult_sem);
    EXPECT_EQ(h.idade_sem, real.idade_sem);
}

// Printing asks about the shown week, 25 after two forecasts. Answering no stops the timer on
// imp06 and writes no PDF for that week.
TEST_F(TelaTest, ImpressaoPerguntaPelaSemanaMostrada) {
    auto& f = abre();
    t::Click(f.previsao);
    t::Click(f.previsao);
    respostas = {false};
    t::Click(f.pic_imp);
    tique(f, 8);
    ASSERT_EQ(dialogos.size(), 1u);
    EXPECT_EQ(dialogos[0].titulo, "Impressão");
    EXPECT_EQ(dialogos[0].mensagem, "Deseja imprimir o relatório da semana 25 ?");
    EXPECT_EQ(f.timer_.Interval(), 0);
    EXPECT_EQ(figura(f.pic_imp), "E:\\anima\\imp06.bmp");
    EXPECT_FALSE(fs::exists(fs::path(pasta_programa()) / "relatorio_da_semana_2026-25.pdf"));

    // With the entry song on, the presentation that starts again once the
    // question is answered leaves the print picture resting on its last frame.
    model::sessao().trilha_fundo = true;
    respostas = {false};
    t::Click(f.pic_imp);
    tique(f, 8);
    t::ProcessEvents();
    ASSERT_TRUE(f.intro_ativa);
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(figura(f.pic_imp), "E:\\anima\\imp06.bmp") << k;
        tique(f);
    }
    t::TickTimer(f.Timer1);
    EXPECT_EQ(figura(f.pic_imp), "E:\\anima\\imp06.bmp");
}

// With no printer available, both reports are saved as PDFs in the program folder and one notice
// names them. pdftotext reads the saved PDFs back to check their text.
TEST_F(TelaTest, ImprimeOsDoisRelatoriosEmPdf) {
    if (!tem_pdftotext()) GTEST_SKIP() << "pdftotext ausente";
    auto& h = model::horta();
    // Orders for carrot and tomato make the week report list them with their densities.
    h.seq_cult[model::cod_cenoura] = 2;
    h.seq_cult[model::cod_tomate] = 1;
    semeia(1, model::cod_tomate, 5);  // a transplant of a pending order, with its density
    planta(0, model::cod_alface, 6);
    // Bed 99 holds a last crop, cabbage, so there is a free bed and the rotation report is
    // produced too.
    h.ult_cult[99] = model::cod_repolho;
    auto& f = abre();
    respostas = {true};
    t::Click(f.pic_imp);
    tique(f, 8);
    ASSERT_EQ(dialogos.size(), 2u);
    EXPECT_EQ(dialogos[1].titulo, "Impressão");
    const std::string semana = pasta_programa() + "/relatorio_da_semana_2026-23.pdf";
    const std::string rotacao = pasta_programa() + "/relatorio_de_rotacao_2026-23.pdf";
    EXPECT_EQ(dialogos[1].mensagem, "Não há impressora disponível. Os relatórios foram salvos na pasta " +
                                        pasta_programa() +
                                        ":\nrelatorio_da_semana_2026-23.pdf\nrelatorio_de_rotacao_2026-23.pdf");

    const std::string t1 = texto_pdf(semana);
    EXPECT_NE(t1.find("Semana 23"), std::string::npos) << t1;
    EXPECT_NE(t1.find("HORTA"), std::string::npos);
    EXPECT_NE(t1.find("Colheita Parcial"), std::string::npos);
    EXPECT_NE(t1.find("Cenoura (30 / m2)"), std::string::npos);
    EXPECT_NE(t1.find("Tomate (1 / m2)"), std::string::npos) << "the densities print the one way";
    EXPECT_NE(t1.find("Mapa da Horta"), std::string::npos);
    EXPECT_NE(t1.find("Alf COP"), std::string::npos);
    // The map's legend says what a blank cell and a free bed's "0 / 0" are.
    EXPECT_NE(t1.find("Casa em branco: canteiro sem verdura (não plantado, ou a verdura foi retirada)."),
              std::string::npos) << t1;
    EXPECT_NE(t1.find("0 / 0: canteiro livre depois da colheita"), std::string::npos) << t1;
    const std::string t2 = texto_pdf(rotacao);
    EXPECT_NE(t2.find("J 10"), std::string::npos) << t2;
    EXPECT_NE(t2.find("Repolho"), std::string::npos);
    EXPECT_NE(t2.find("BRASSICAS"), std::string::npos);
}

// When the tables cannot be written for the forecast week, printing refuses with a notice naming
// week 24 and adds no PDF to the folder.
TEST_F(TelaTest, TabelasDeOutraSemanaNaoSaoImpressas) {
    auto pdfs = [] {
        std::set<std::string> r;
        for (const auto& e : fs::directory_iterator(pasta_programa()))
            if (e.path().extension() == ".pdf") r.insert(e.path().filename().string());
        return r;
    };
    const auto antes = pdfs();
    auto& f = abre();
    // Blocking "rr" makes the forecast's table write fail: a notice says so, yet the shown week
    // still moves to 24.
    bloqueia_tabela("rr");
    t::Click(f.previsao);  // the tables keep week 23
    ASSERT_EQ(dialogos.size(), 1u);
    EXPECT_NE(dialogos[0].mensagem.find("Não foi possível gravar"), std::string::npos) << dialogos[0].mensagem;
    EXPECT_EQ(f.terra.Text(), "24");

    respostas = {true};
    t::Click(f.pic_imp);
    tique(f, 8);
    ASSERT_EQ(dialogos.size(), 2u);
    EXPECT_EQ(dialogos[1].nome, "ok");
    EXPECT_EQ(dialogos[1].titulo, "Impressão");
    EXPECT_NE(dialogos[1].mensagem.find("O relatório da semana 24 não foi impresso"), std::string::npos)
        << dialogos[1].mensagem;
    EXPECT_EQ(pdfs(), antes);
    EXPECT_EQ(f.timer_.Interval(), 0);

    // Once the tables can be written again, the next print asks as usual.
    bloqueia_tabela("rr", false);
    respostas = {false};
    t::Click(f.pic_imp);
    tique(f, 8);
    ASSERT_EQ(dialogos.size(), 3u);
    EXPECT_EQ(dialogos[2].mensagem, "Deseja imprimir o relatório da semana 24 ?");
}

// With every bed marked nao_usado except the one planted, no bed is free. Only the week report is
// saved, and the notice never mentions the rotation report.
TEST_F(TelaTest, SemCanteiroLivreSoORelatorioDaSemana) {
    auto& h = model::horta();
    h.cult_can.fill(model::nao_usado);
    planta(0, model::cod_alface, 3);
    auto& f = abre();
    respostas = {true};
    t::Click(f.pic_imp);
    tique(f, 8);
    ASSERT_EQ(dialogos.size(), 2u);
    EXPECT_NE(dialogos[1].mensagem.find("relatorio_da_semana_2026-23.pdf"), std::string::npos) << dialogos[1].mensagem;
    EXPECT_EQ(dialogos[1].mensagem.find("rotacao"), std::string::npos);
    EXPECT_FALSE(fs::exists(fs::path(pasta_programa()) / "relatorio_de_rotacao_2026-23.pdf"));
}

// A file that is not a database makes the save fail: a single notice says it could not write, yet
// the agenda opens and lists the planted carrot.
TEST_F(TelaTest, BancoComDefeitoAvisaEAAgendaAbreMesmoAssim) {
    const std::string ruim = pasta_programa() + "/estragado.mdb";
    std::ofstream(ruim) << "isto não é um banco de dados";
    model::define_caminho_banco(ruim);
    planta(0, model::cod_cenoura, 2);
    auto& f = abre();
    ASSERT_EQ(dialogos.size(), 1u);
    EXPECT_EQ(dialogos[0].nome, "ok");
    EXPECT_NE(dialogos[0].mensagem.find("Não foi possível gravar"), std::string::npos) << dialogos[0].mensagem;
    EXPECT_EQ(f.LI1(0).Caption(), "Cenoura");
    EXPECT_TRUE(pf::Forms::IsLoaded("age"));
}

// Clicking list title 7 leaves the agenda for the help screen, with "Agenda" as its subject.
TEST_F(TelaTest, TituloDeListaAbreAAjuda) {
    auto& f = abre();
    t::Click(f.Label1(7));
    EXPECT_FALSE(pf::Forms::IsLoaded("age"));
    EXPECT_TRUE(pf::Forms::IsLoaded("help"));
    EXPECT_EQ(shell::estado_telas().assunto_help, "Agenda");
}

}  // namespace
}  // namespace agenda_test
