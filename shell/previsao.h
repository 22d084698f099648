#pragma once
// The week a forecast shows is only looked at: the return to the real week
// puts the real week's beds and lots back, so a planting, a sowing, a removal
// or a care ticked in a forecast week would vanish without a word. The work
// screens refuse such work while a forecast is shown and say why.

#include <string>

namespace shell {

// In a forecast: tells the player, in the game's notice, that this is the
// forecast of the week shown and that the calendar button (the weekday
// picture, named as the help names it) leads back to the real week, where the
// work in `lugar` ("horta", "sementeira") is done, and returns true (the
// caller then leaves the state as it is). In the real week: returns false and
// shows nothing.
bool recusa_na_previsao(const std::string& lugar);

}  // namespace shell
