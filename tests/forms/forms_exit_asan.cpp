// Ends a program while its forms are loaded, shown, hidden and waiting to be
// destroyed, in each way a process ends: by returning from main, and by
// exit() from the middle of a handler (as the platform plugin does when the
// display is lost). Built with AddressSanitizer: the ending must not touch
// freed memory. The argument names the way: "main" or "exit".

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/forms/forms.h"

namespace pf = platform::forms;

namespace {

class Tela : public pf::Form {
public:
    pf::CommandButton botao{this, "botao"};
    pf::ControlArray<pf::Label> rotulos{this, "rotulos"};
    pf::Timer relogio{this, "relogio"};

    Tela() {
        SetClientSize(6000, 4500);
        botao.Move(300, 300, 1500, 500);
        for (int i = 0; i < 3; ++i) rotulos.Add(i).Move(300, 900 + 400 * i, 1500, 300);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::string modo = argc > 1 ? argv[1] : "";
    for (const char* n : {"fundo", "menu", "dialogo", "sai"}) pf::Forms::Register<Tela>(n);
    pf::Screen::OpenWindowed(400, 300);
    pf::Forms::Get("fundo").Show();
    pf::Forms::Get("menu").Show();
    pf::Forms::Get("dialogo");  // loaded, never shown
    auto& sai = pf::Forms::Get<Tela>("sai");
    sai.Show();
    sai.Hide();
    pf::Forms::Get<Tela>("menu").rotulos.Unload(2);
    if (modo == "main") {
        // A form unloaded last waits for the event loop that never comes.
        pf::Forms::Unload("sai");
        std::puts("fim de main");
        return 0;
    }
    if (modo == "exit") {
        auto& menu = pf::Forms::Get<Tela>("menu");
        menu.relogio.OnTimer = [] {
            pf::Forms::Unload("sai");  // destroyed once this handler returns, which it never does
            std::puts("exit()");
            std::exit(0);
        };
        menu.relogio.SetInterval(10);
        QTimer::singleShot(60000, [] { std::exit(3); });
        return QCoreApplication::exec();
    }
    return 2;
}
