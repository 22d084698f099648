/*
 * Plays the shell's sounds through the platform player, first noting the path in the session's
 * arq_som. Voices and the silence cut depend on som_ligado, section tracks on trilha_fundo, and
 * effects on neither. The notice about missing sound output is shown only when the log accepts its
 * once-a-run entry.
 */
#include "shell/sons.h"

#include "model/estado.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "shell/dialogos.h"

namespace shell {

namespace {

void toca(const std::string& caminho, SoundMode modo) {
    model::sessao().arq_som = caminho;
    platform::PlaySound(caminho, modo);
}

}  // namespace

void toca_voz(const std::string& nome, SoundMode modo) {
    const model::EstadoSessao& s = model::sessao();
    if (!s.som_ligado) return;
    toca(s.dir_som + nome, modo);
}

// nome is appended straight to the program folder, so it must start with a backslash.
void toca_efeito(const std::string& nome, SoundMode modo) { toca(platform::ProgramFolder() + nome, modo); }

void toca_silencio(SoundMode modo) {
    // The platform plays this file as a cut of the sound playing.
    platform::SetCutSoundName("silencio.wav");
    // arq_som is set even while som_ligado is off; only the playing depends on it.
    model::sessao().arq_som = platform::ProgramFolder() + "\\silencio.wav";
    if (model::sessao().som_ligado) platform::PlaySound(model::sessao().arq_som, modo);
}

void toca_trilha(const std::string& caminho) {
    if (!model::sessao().trilha_fundo) return;
    toca(caminho, SoundMode::Async);
}

bool avisa_se_nao_ha_saida_de_som() {
    if (platform::SoundOutputAvailable()) return false;
    // The log keeps, for the run, that the player was told.
    if (!platform::LogOnce("shell.sem_saida_de_som", "sem saída de som: o jogador foi avisado ao ligar uma opção de som"))
        return false;
    mostra_ok("Configuração de Sons", "Este computador não tem saída de som: o jogo continua sem sons.");
    return true;
}

}  // namespace shell
