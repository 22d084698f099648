/*
 * Tests the options screen "conf". abre shows it and runs pending events, and retorna leaves it by
 * Label1. The tests check that each visit starts on the correct Portuguese sound folder, that the
 * background tracks box (Check1(1)) is applied only on return while the voice box (Check1(2))
 * applies at once, that a computer without sound output gives one notice and only when a box is
 * ticked, how the drive is chosen from the list or typed, and that the help opens on the seventh
 * timer tick.
 */
#include "apoio.h"
#include "platform/log.h"
#include "shell/conf.h"
#include "shell/navegacao.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace apoio;

class Opcoes : public Ambiente {
protected:
    // Events are processed before the form is returned, so its load and activation handlers have
    // already run.
    shell::conf& abre() {
        pf::Forms::Show("conf");
        t::ProcessEvents();
        return pf::Forms::Get<shell::conf>("conf");
    }
    void retorna(shell::conf& c) {
        t::Click(c.Label1);
        t::ProcessEvents();
    }
};

// Choosing Option1(0) sets the "caipira" folder and, on return, the fair's entry sound
// "feirafim.wav"; the next visit starts again on Option1(1), whose return sets the files ending in
// "c".
TEST_F(Opcoes, CadaVisitaComecaNoPortuguesCorreto) {
    auto& s = model::sessao();
    auto& c = abre();
    t::Click(c.Check1(2));  // the voice on
    t::Click(c.Option1(0));
    EXPECT_EQ(s.dir_som, "C:\\audio\\caipira");
    retorna(c);
    EXPECT_EQ(s.som_entrada_feira, platform::ProgramFolder() + "\\feirafim.wav");

    auto& d = abre();
    EXPECT_TRUE(d.Option1(1).Value());
    EXPECT_EQ(s.dir_som, "C:\\audio\\correto");
    retorna(d);
    EXPECT_EQ(s.dir_som, "C:\\audio\\correto");
    EXPECT_EQ(s.som_entrada_horta, platform::ProgramFolder() + "\\htfimc.wav");
    EXPECT_EQ(s.som_entrada_agenda, platform::ProgramFolder() + "\\agfimc.wav");
    EXPECT_EQ(s.som_entrada_sem, platform::ProgramFolder() + "\\sefimc.wav");
}

// Labelgame opens "gamedio", which sets tipo_tempo "1" and tipo_cliques "2"; coming back, the
// tracks box shows the session's value, unticked because only a return would have applied it,
// while the voice box stays ticked.
TEST_F(Opcoes, TrilhaMudaSoNoRetornarVozMudaNaHora) {
    auto& s = model::sessao();
    auto& c = abre();
    t::Click(c.Check1(1));
    t::Click(c.Check1(2));
    EXPECT_FALSE(s.trilha_fundo);
    EXPECT_TRUE(s.som_ligado);
    t::Click(c.Labelgame);  // to the game and back
    t::ProcessEvents();
    EXPECT_EQ(s.tipo_tempo, "1");
    EXPECT_EQ(s.tipo_cliques, "2");
    ASSERT_TRUE(pf::Forms::IsLoaded("gamedio"));
    pf::Forms::Unload("gamedio");
    pf::Forms::Show("conf");
    t::ProcessEvents();
    EXPECT_EQ(c.Check1(1).Value(), pf::vbUnchecked);
    EXPECT_EQ(c.Check1(2).Value(), pf::vbChecked);
    EXPECT_EQ(c.Labelgame.MousePointer(), pf::vbCustom);
}

TEST_F(Opcoes, SemSaidaDeSomLigarUmaOpcaoAvisaUmaVez) {
    auto& c = abre();
    t::Click(c.Check1(2));  // with a sound output nothing is said
    t::Click(c.Check1(2));
    EXPECT_TRUE(dialogos.empty());

    // Without a sound output the recording back end makes the screen give its notice; the count
    // staying at one across the later ticks and the new visit shows it is given only once.
    som->hasOutput = false;
    t::Click(c.Check1(1));  // the background tracks on
    ASSERT_EQ(dialogos.size(), 1u);
    EXPECT_EQ(dialogos[0].texto, "Este computador não tem saída de som: o jogo continua sem sons.");
    EXPECT_EQ(c.Check1(1).Value(), pf::vbChecked);  // the box stays ticked past the notice
    // Off, the voice on, another visit: the player knows already.
    t::Click(c.Check1(1));
    t::Click(c.Check1(2));
    retorna(c);
    t::Click(abre().Check1(1));
    EXPECT_EQ(dialogos.size(), 1u);
}

// Only ticking tells: boxes ticked from an earlier visit and unticked now
// say nothing.
TEST_F(Opcoes, SemSaidaDeSomDesmarcarNaoAvisa) {
    auto& s = model::sessao();
    // With both options already on, the boxes open ticked, so the first two clicks untick them and
    // only the third click, which ticks the voice again, gives the notice.
    s.trilha_fundo = s.som_ligado = true;
    som->hasOutput = false;
    auto& c = abre();
    t::Click(c.Check1(1));
    t::Click(c.Check1(2));
    t::ProcessEvents();
    EXPECT_TRUE(dialogos.empty());
    t::Click(c.Check1(2));
    EXPECT_EQ(dialogos.size(), 1u);
}

// The screen activated again once the notice is closed keeps the box the
// player ticked; later activations (back from the game) show the boxes as
// any visit does, and no notice again.
TEST_F(Opcoes, SemSaidaDeSomAsAtivacoesSeguintesNaoAvisamDeNovo) {
    auto& s = model::sessao();
    som->hasOutput = false;
    auto& c = abre();
    t::Click(c.Check1(2));  // the voice on: the notice
    t::ProcessEvents();
    ASSERT_EQ(dialogos.size(), 1u);
    EXPECT_EQ(c.Check1(2).Value(), pf::vbChecked);
    t::Click(c.Check1(1));  // the background tracks on: applied only by Retornar
    t::ProcessEvents();
    EXPECT_EQ(c.Check1(1).Value(), pf::vbChecked);
    t::Click(c.Labelgame);
    t::ProcessEvents();
    ASSERT_TRUE(pf::Forms::IsLoaded("gamedio"));
    pf::Forms::Unload("gamedio");
    pf::Forms::Show("conf");
    t::ProcessEvents();
    // The voice box and som_ligado stay on from the earlier click, while the tracks box is
    // unticked again because it was never applied.
    EXPECT_EQ(c.Check1(2).Value(), pf::vbChecked);
    EXPECT_TRUE(s.som_ligado);
    EXPECT_EQ(c.Check1(1).Value(), pf::vbUnchecked);
    EXPECT_EQ(dialogos.size(), 1u);
}

// Without the mixer's module the computer has no sound output either. Run
// in a copy of this program with no modules folder beside it, where the
// module cannot be loaded: ticking an option gives the notice, once.
TEST_F(Opcoes, SemOModuloDeSomLigarUmaOpcaoAvisaUmaVez) {
    // In the child run, a null back end restores the default one, the mixer's, which cannot be
    // loaded beside the copy, and the expected log entry names the mixer's module.
    if (std::getenv("BROTALIA_TESTE_SEM_MODULOS")) {
        platform::SetSoundBackend(nullptr);  // the default one: the mixer's
        auto& c = abre();
        t::Click(c.Check1(2));
        t::Click(c.Check1(2));
        t::Click(c.Check1(1));
        t::ProcessEvents();
        ASSERT_EQ(dialogos.size(), 1u);
        EXPECT_EQ(dialogos[0].texto, "Este computador não tem saída de som: o jogo continua sem sons.");
        EXPECT_TRUE(platform::WasLogged("modulo:sound_mixer"));
        return;
    }
    // The parent run copies its own executable (read from /proc/self/exe) into a folder with
    // nothing beside it, makes it runnable by its owner, and runs only this test there with the
    // variable set, its output going to a file; it passes when the copy exits 0 and reports one
    // test passed.
    const std::filesystem::path copia = pasta / "copia" / "shell_tests", saida = pasta / "copia.txt";
    std::filesystem::create_directories(copia.parent_path());
    std::filesystem::copy_file(std::filesystem::read_symlink("/proc/self/exe"), copia);
    std::filesystem::permissions(copia, std::filesystem::perms::owner_all);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string comando = "BROTALIA_TESTE_SEM_MODULOS=1 '" + copia.string() + "' --gtest_filter=" +
                                info->test_suite_name() + "." + info->name() + " >'" + saida.string() + "' 2>&1";
    const int estado = std::system(comando.c_str());
    std::ifstream f(saida);
    const std::string texto{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    EXPECT_EQ(estado, 0) << texto;
    EXPECT_NE(texto.find("[  PASSED  ] 1 test"), std::string::npos) << texto;
}

TEST_F(Opcoes, RetornarAplicaAsCaixas) {
    struct Caso {
        bool trilha, voz;
        bool define_pasta;
    };
    // dir_som is reset after opening so that only what the return writes is seen; with neither box
    // ticked the return leaves the folder and the fair's sound as they were, and every case ends
    // on "INTRONEW" with "conf" unloaded.
    for (Caso k : {Caso{true, false, true}, Caso{false, true, true}, Caso{false, false, false}}) {
        SCOPED_TRACE(std::to_string(k.trilha) + std::to_string(k.voz));
        reinicia_formularios();
        auto& s = model::sessao();
        s.trilha_fundo = s.som_ligado = false;
        s.som_entrada_feira = "antiga";
        auto& c = abre();
        s.dir_som = "antiga";
        if (k.trilha) t::Click(c.Check1(1));
        if (k.voz) t::Click(c.Check1(2));
        s.dir_som = "antiga";
        retorna(c);
        EXPECT_EQ(s.trilha_fundo, k.trilha);
        EXPECT_EQ(s.som_ligado, k.voz);
        EXPECT_EQ(s.dir_som, k.define_pasta ? "C:\\audio\\correto" : "antiga");
        EXPECT_EQ(s.som_entrada_feira, k.define_pasta ? platform::ProgramFolder() + "\\fefimc.wav" : "antiga");
        EXPECT_TRUE(pf::Forms::IsLoaded("INTRONEW"));
        EXPECT_FALSE(pf::Forms::IsLoaded("conf"));
    }
}

TEST_F(Opcoes, UnidadeEscolhidaOuDigitada) {
    struct Caso {
        const char* digitado;  // nullptr: chosen from the list
        int lista;
        int gravado;
        const char* raiz;
    };
    // Drives are listed from C, so list index 2 is "E:" and the stored 3 is "F:"; the typed "e" is
    // read as index 2, and "xyz", which gives -1, keeps the stored 3.
    const Caso casos[] = {
        {nullptr, 2, 2, "E:"},
        {"e", -1, 2, "E:"},
        {"xyz", -1, 3, "F:"},  // names no drive: the stored drive stays
    };
    for (const Caso& k : casos) {
        reinicia_formularios();
        grava_semana(3, dt(2026, 12, 1));
        auto& c = abre();
        EXPECT_EQ(c.Combo1.ListIndex(), 3);
        if (k.digitado) {
            c.Combo1.SetListIndex(-1);
            c.Combo1.SetText(k.digitado);
        } else {
            c.Combo1.SetListIndex(k.lista);
        }
        retorna(c);
        EXPECT_EQ(le_semana("cd").ToInt(), k.gravado);
        EXPECT_EQ(model::sessao().dir_anima, k.raiz);
    }
}

TEST_F(Opcoes, AjudaAbreNoSetimoTique) {
    auto& s = shell::estado_telas();
    auto& c = abre();
    limpa_figuras();
    // Clicking interroga starts the picture animation and clicking it again restarts it, so the
    // second run has its full length before help opens on the seventh tick, after which the timer
    // is stopped (interval 0) and no sound is played.
    t::Click(c.interroga);
    t::TickTimer(c.timer_);
    t::TickTimer(c.timer_);
    t::Click(c.interroga);  // starts again from the first frame
    for (int i = 0; i < 6; ++i) t::TickTimer(c.timer_);
    EXPECT_FALSE(pf::Forms::IsLoaded("help"));
    t::TickTimer(c.timer_);
    t::ProcessEvents();
    EXPECT_TRUE(pf::Forms::IsLoaded("help"));
    EXPECT_TRUE(pf::Forms::IsLoaded("conf"));
    EXPECT_EQ(s.tela_atual, "PGM");
    EXPECT_EQ(s.assunto_help, "PGM");
    EXPECT_TRUE(sons().empty());
    const std::vector<std::string> esperado = {"int05", "int04", "int05", "int04", "int03",
                                               "int02", "int01", "int00"};
    std::vector<std::string> vistos;
    // The last 9 characters of a path such as "...int05.bmp" are "int05.bmp", and their first 5
    // give the frame name.
    for (const auto& f : figuras) vistos.push_back(f.substr(f.size() - 9, 5));
    EXPECT_EQ(vistos, esperado);
    EXPECT_EQ(c.timer_.Interval(), 0);
}

TEST_F(Opcoes, TextoDigitadoNomeiaUnidade) {
    // Spaces and a colon around the letter are ignored and letters of either case are read, C
    // giving 0 and H giving 5; a letter past H or an empty text gives -1.
    EXPECT_EQ(shell::indice_unidade_digitada(" h: "), 5);
    EXPECT_EQ(shell::indice_unidade_digitada("C"), 0);
    EXPECT_EQ(shell::indice_unidade_digitada("I:"), -1);
    EXPECT_EQ(shell::indice_unidade_digitada(""), -1);
}

}  // namespace
