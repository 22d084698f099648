/*
 * Refuses work on the work screens while a forecast week is shown, and tells the player why.
 */
#include "shell/previsao.h"

#include "model/estado.h"
#include "shell/dialogos.h"
#include "shell/navegacao.h"

namespace shell {

bool recusa_na_previsao(const std::string& lugar) {
    // Outside a forecast it returns false at once.
    if (!model::previsao_ativa()) return false;
    mostra_ok("Previsão", "Esta é a previsão da semana " + texto_semana(model::horta().data_agenda) +
                              ": aqui só se olha. Para trabalhar na " + lugar +
                              ", volte para a semana de hoje com o botão do calendário.");
    return true;
}

}  // namespace shell
