/*
 * Keeps the program's forms. A registry builds each form by upper-cased name on first use, and the
 * shared State tracks load order, z-order, the active form, running modal shows and forms waiting
 * to be destroyed. A modal Show runs a nested QEventLoop until Hide, an unload or End quits it.
 * Activation and deactivation are worked out later by a posted check, not inside the call that
 * changed visibility. An unloaded form is not destroyed at once: it waits in the graveyard, which
 * is flushed only when no handler runs, so a form unloaded from its own handler outlives that
 * handler.
 */
#include "platform/forms/form.h"

#include <malloc.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/forms/controls.h"
#include "platform/forms/internal.h"
#include "platform/forms/screen.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/wait.h"

namespace platform::forms {

namespace detail {

State& S() {
    // Never destroyed: a form still loaded when the process ends (an exit()
    // from a handler, or from the platform plugin when the display is lost)
    // stays as it is, instead of being destroyed among the state's other
    // members, half of them freed already. The system takes the memory back.
    static State& s = *new State;
    return s;
}

// Can be called many times. The wait hook is installed once by the static initializer, and the
// QApplication only while none exists. argc and argv are static because QApplication keeps
// referring to them.
void EnsureApp() {
    // A modal wait (platform/wait.h) takes the mouse away as a modal dialog
    // does: a press or drag in progress ends without its release.
    static const bool waitHooked = [] {
        SetModalWaitStartHook([] {
            CancelDrag();
            ReleaseCapture();
        });
        return true;
    }();
    (void)waitHooked;
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static std::string name = ApplicationName();
    static char* argv[] = {name.data(), nullptr};
    new QApplication(argc, argv);
}

// Byte-wise upper case keys the registry, so "frmMain" and "FRMMAIN" name one form. The unsigned
// char keeps toupper defined for bytes above 127.
std::string Upper(const std::string& s) {
    std::string r = s;
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::toupper(c); });
    return r;
}

// busy_ counts handlers running on this form, and depth counts them across all forms; the
// graveyard is flushed only at depth zero.
HandlerScope::HandlerScope(Form& f) : f_(f) {
    ++f_.busy_;
    ++S().depth;
}

HandlerScope::~HandlerScope() {
    --f_.busy_;
    // The outermost handler to end posts the flush when something waits.
    if (--S().depth == 0 && (!S().graveyard.empty() || !S().retired.empty())) ScheduleGraveyard();
}

// Keeps the control's alive_ token, so get gives null once that token has expired instead of a
// pointer to a destroyed control.
ControlRef::ControlRef(Control* c) : c_(c) {
    if (c) token_ = c->alive_;
}

Control* ControlRef::get() const { return token_.expired() ? nullptr : c_; }

namespace {

// A zero-delay timer on the application object runs fn on the event loop's next pass, never inside
// the current call.
void Post(std::function<void()> fn) {
    EnsureApp();
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(fn));
}

// The topmost modal form that is loaded and visible wins; otherwise the last visible form in
// zorder, since the form shown last is pushed to its end.
Form* WantedActive() {
    State& s = S();
    for (auto it = s.modals.rbegin(); it != s.modals.rend(); ++it)
        if ((*it)->form->loaded_ && (*it)->form->visible_) return (*it)->form;
    for (auto it = s.zorder.rbegin(); it != s.zorder.rend(); ++it)
        if ((*it)->loaded_ && (*it)->visible_) return *it;
    return nullptr;
}

void RunActivationCheck() {
    State& s = S();
    // The flag is cleared first, so a handler run here can schedule another check.
    s.activationPending = false;
    if (s.ended) return;
    // While a modal show is unwinding, the activation belongs after the
    // return of the handler that showed it: the show reschedules it.
    for (ModalRecord* m : s.modals)
        if (m->exiting) return;
    Form* want = WantedActive();
    // Forms hidden while active are told now, even when shown again since
    // (a dialog hidden and asked again before the event loop ran).
    auto hidden = std::move(s.pendingDeactivate);
    s.pendingDeactivate.clear();
    for (Form* h : hidden) {
        bool alive = false;
        // Only a form still in loadOrder gets its Form_Deactivate.
        for (Form* x : s.loadOrder) alive = alive || x == h;
        if (alive && h->loaded_ && h != s.active) RunHandler(*h, [&] { h->Form_Deactivate(); });
    }
    if (want == s.active) return;
    Form* old = s.active;
    s.active = want;
    if (old && old->loaded_) RunHandler(*old, [&] { old->Form_Deactivate(); });
    // s.active is compared again because the old form's Form_Deactivate may have run a nested
    // event loop, such as a modal show, that changed it.
    if (want && want->loaded_ && s.active == want) RunHandler(*want, [&] { want->Form_Activate(); });
}

// Drops the shared state's references to f; modal records and ownership are handled by
// FormDiscarded.
void Forget(Form* f) {
    State& s = S();
    s.loadOrder.erase(std::remove(s.loadOrder.begin(), s.loadOrder.end(), f), s.loadOrder.end());
    s.zorder.erase(std::remove(s.zorder.begin(), s.zorder.end(), f), s.zorder.end());
    if (s.active == f) s.active = nullptr;
    s.pendingDeactivate.erase(std::remove(s.pendingDeactivate.begin(), s.pendingDeactivate.end(), f),
                              s.pendingDeactivate.end());
    if (s.capturedForm == f) s.capturedForm = nullptr;
    if (s.drag.form == f) CancelDrag();
}

void Load(Form& f) {
    f.loaded_ = true;
    // loadSerial_ numbers loads in order, the first of a run getting 1. Timers resume before
    // Form_Load runs.
    f.loadSerial_ = ++S().loads;
    S().loadOrder.push_back(&f);
    for (Timer* t : f.timers_) t->Resume();
    RunHandler(f, [&] { f.Form_Load(); });
}

}  // namespace

void ScheduleActivationCheck() {
    State& s = S();
    // At most one check is pending; calls made before it runs share it.
    if (s.activationPending) return;
    s.activationPending = true;
    Post(RunActivationCheck);
}

void ScheduleGraveyard() {
    State& s = S();
    if (s.graveyardPending) return;
    s.graveyardPending = true;
    Post([] {
        S().graveyardPending = false;
        FlushGraveyard();
    });
}

void FlushGraveyard() {
    State& s = S();
    // Each loop runs until its list stays empty, since destroying may add more. The list is moved
    // out first, so additions land in a fresh one. Retired objects go before forms.
    if (s.depth > 0) return;  // the outermost handler will schedule it again
    while (!s.retired.empty()) {
        auto dead = std::move(s.retired);
        s.retired.clear();
        dead.clear();
    }
    bool destroyed = false;
    while (!s.graveyard.empty()) {
        auto dead = std::move(s.graveyard);
        s.graveyard.clear();
        dead.clear();  // destroys the forms (and may add more)
        destroyed = true;
    }
    // A screen that goes leaves many small blocks free inside the heap (its
    // controls, its smaller pictures): they are given back to the system
    // rather than kept by the allocator for the whole run.
    if (destroyed) malloc_trim(0);
}

// Quits the nested loop of any modal show of f and moves the object from owned to the graveyard. A
// form not in owned stays where it is, only unloaded.
void FormDiscarded(Form& f) {
    // The form stops being loaded, shown and reachable; its object waits in
    // the graveyard until no handler runs.
    State& s = S();
    f.loaded_ = false;
    for (Timer* t : f.timers_) t->Stop();
    if (f.visible_) {
        f.visible_ = false;
        ++s.screenChanges;
        Screen::FormHidden(f);
    }
    for (ModalRecord* m : s.modals) {
        if (m->form == &f && !m->exiting) {
            m->exiting = true;
            if (m->loop) m->loop->quit();
        }
    }
    f.modal_ = false;
    Forget(&f);
    for (auto it = s.owned.begin(); it != s.owned.end(); ++it) {
        if (it->second.get() == &f) {
            s.graveyard.push_back(std::move(it->second));
            s.owned.erase(it);
            break;
        }
    }
    ScheduleGraveyard();
    ScheduleActivationCheck();
}

void UnloadForm(Form& f, bool withEvents) {
    // unloading_ makes a nested Unload from Form_Unload return here at once.
    if (!f.loaded_ || f.unloading_) return;
    if (withEvents) {
        int cancel = 0;
        f.unloading_ = true;
        RunHandler(f, [&] { f.Form_Unload(cancel); });
        f.unloading_ = false;
        // Form_Unload cancels with a nonzero value, or may have discarded the form itself; either
        // way nothing more is done.
        if (cancel != 0 || !f.loaded_) return;
    }
    FormDiscarded(f);
}

// With a modal show running, only the topmost visible one that is not exiting takes input;
// otherwise every loaded visible form does, unless a modal wait runs.
bool AcceptsInput(const Form& f) {
    const State& s = S();
    if (!f.loaded_ || !f.visible_ || InModalWait()) return false;
    for (auto it = s.modals.rbegin(); it != s.modals.rend(); ++it)
        if (!(*it)->exiting && (*it)->form->visible_) return (*it)->form == &f;
    return true;
}

}  // namespace detail

using namespace detail;

// ---------------------------------------------------------------- Form

Form::Form(std::string name) : name_(std::move(name)) {
    EnsureApp();
    font_ = forms::Font{};
}

// Removes itself from the shared lists as Forget does, so no stale pointer stays whether or not it
// was discarded first.
Form::~Form() {
    State& s = S();
    for (Timer* t : timers_) t->Stop();
    if (visible_) Screen::FormHidden(*this);
    Screen::FormDestroyed(*this);
    s.loadOrder.erase(std::remove(s.loadOrder.begin(), s.loadOrder.end(), this), s.loadOrder.end());
    s.zorder.erase(std::remove(s.zorder.begin(), s.zorder.end(), this), s.zorder.end());
    if (s.active == this) s.active = nullptr;
    s.pendingDeactivate.erase(std::remove(s.pendingDeactivate.begin(), s.pendingDeactivate.end(), this),
                              s.pendingDeactivate.end());
    if (s.capturedForm == this) s.capturedForm = nullptr;
}

void Form::SetCaption(std::string v) {
    caption_ = std::move(v);
    Screen::FormShown(*this);  // refreshes a dialog's title bar when shown
}

void Form::SetClientSize(int w, int h) {
    // Sizes are in twips, with 15 as the floor: a width of 0 becomes 15.
    clientW_ = std::max(15, w);
    clientH_ = std::max(15, h);
    Screen::InvalidateForm(*this);
}

void Form::SetPicture(const forms::Picture& p) {
    picture_ = p;
    Screen::InvalidateForm(*this);
}

void Form::LoadPicture(const std::string& gamePath) { SetPicture(forms::LoadPicture(gamePath)); }

// Walks nested containers with an explicit stack. A child whose font equals the form's old one
// takes the new font; a child with a font of its own keeps it.
void Form::SetFont(const forms::Font& f) {
    const forms::Font old = font_;
    font_ = f;
    std::vector<Container*> todo{this};
    while (!todo.empty()) {
        Container* c = todo.back();
        todo.pop_back();
        for (Control* ch : c->Children()) {
            if (ch->Font() == old) ch->SetFont(f);
            if (Container* cc = ch->AsContainer()) todo.push_back(cc);
        }
    }
    Screen::InvalidateForm(*this);
}

void Form::SetBackColor(Color c) {
    backColor_ = c;
    Screen::InvalidateForm(*this);
}

void Form::SetMousePointer(int v) {
    mousePointer_ = v;
    Screen::UpdateCursor();
}

// Twips to pixels, divided in floating point so fractions of a pixel stay.
QRectF Form::ClientRectPx() const { return QRectF(0, 0, clientW_ / double(kTwipsPerPixel), clientH_ / double(kTwipsPerPixel)); }

void Form::ForgetControl(Control* c) {
    if (focus_ == c) focus_ = nullptr;
}

void Form::Refresh() { Screen::InvalidateForm(*this); }

void Form::Show(int modal) {
    State& s = S();
    if (s.ended) return;
    if (!loaded_) {
        // A form reached directly (not through the registry) is loaded here;
        // a registry form that was unloaded is dead and stays so.
        bool owned = false;
        for (auto& [n, p] : s.owned) owned = owned || p.get() == this;
        // A registry form found in the graveyard was unloaded; showing it only logs, once per
        // name.
        for (auto& p : s.graveyard) {
            if (p.get() == this) {
                LogOnce("form-dead-show:" + name_, "Formulário já descarregado não pode ser mostrado: " + name_);
                return;
            }
        }
        (void)owned;
        Load(*this);
        if (!loaded_) return;  // unloaded by its own Form_Load
    }
    if (modal == vbModal) {
        // Already shown modal: a second modal Show starts no second loop.
        if (visible_ && modal_) return;  // already shown modal
        CancelDrag();
        ReleaseCapture();
        // With no screen open, only modalHook can answer the dialog; without one the loop would
        // never end, so a logic_error is thrown.
        if (!Screen::IsOpen() && !s.modalHook)
            throw std::logic_error("janela modal '" + name_ + "' mostrada sem resposta prevista (SetModalHook)");
        // A modal form leaves zorder; WantedActive finds it through modals.
        s.zorder.erase(std::remove(s.zorder.begin(), s.zorder.end(), this), s.zorder.end());
        visible_ = true;
        modal_ = true;
        ++s.screenChanges;
        // rec and loop live on this stack frame. The record stays in s.modals only while the loop
        // runs, and Hide, FormDiscarded or End quit it through rec.loop.
        ModalRecord rec;
        rec.form = this;
        QEventLoop loop;
        rec.loop = &loop;
        s.modals.push_back(&rec);
        Screen::FormShown(*this);
        if (!focus_) FocusFirst(*this);
        PostPaintEvents(*this);
        ScheduleActivationCheck();
        if (s.modalHook) {
            auto hook = s.modalHook;
            // The hook runs from the event loop once the nested loop is running. It is skipped if
            // the show ended or began ending before then.
            Post([hook, r = &rec, this] {
                State& st = S();
                if (std::find(st.modals.begin(), st.modals.end(), r) == st.modals.end() || r->exiting) return;
                hook(*this);
            });
        }
        {
            // keepAlive raises depth, so the graveyard is not flushed while the loop runs, even if
            // this form is unloaded meanwhile. exec is skipped when something already ended the
            // show.
            HandlerScope keepAlive(*this);
            if (!rec.exiting) loop.exec();
        }
        s.modals.erase(std::remove(s.modals.begin(), s.modals.end(), &rec), s.modals.end());
        modal_ = false;
        // RunActivationCheck skipped its work while this record was exiting, so it is posted again
        // now that the record is gone.
        ScheduleActivationCheck();
        return;
    }
    if (visible_ && modal_) return;  // a modal form stays modal until hidden
    const bool wasVisible = visible_;
    visible_ = true;
    ++s.screenChanges;
    s.zorder.erase(std::remove(s.zorder.begin(), s.zorder.end(), this), s.zorder.end());
    s.zorder.push_back(this);
    Screen::FormShown(*this);
    if (!focus_) FocusFirst(*this);
    // Paint events are posted only on becoming visible; showing an already visible form moves it
    // to the top of zorder.
    if (!wasVisible) PostPaintEvents(*this);
    ScheduleActivationCheck();
}

void Form::Hide() {
    State& s = S();
    if (!visible_) return;
    visible_ = false;
    ++s.screenChanges;
    for (ModalRecord* m : s.modals) {
        if (m->form == this && !m->exiting) {
            // The quit ends the nested loop; the modal Show further up the stack then returns.
            m->exiting = true;
            m->loop->quit();
        }
    }
    s.zorder.erase(std::remove(s.zorder.begin(), s.zorder.end(), this), s.zorder.end());
    if (s.drag.form == this) CancelDrag();
    // The active form is not deactivated here. It is queued, and its Form_Deactivate runs in the
    // next activation check.
    if (s.active == this) {
        s.active = nullptr;
        s.pendingDeactivate.push_back(this);
    }
    Screen::FormHidden(*this);
    ScheduleActivationCheck();
}

void Form::Unload() { UnloadForm(*this, true); }

// ---------------------------------------------------------------- Forms

void Forms::Register(const std::string& name, Factory factory) {
    EnsureApp();
    // A later registration under the same name replaces the factory.
    S().factories[Upper(name)] = std::move(factory);
}

bool Forms::IsRegistered(const std::string& name) { return S().factories.count(Upper(name)) != 0; }

Form& Forms::Get(const std::string& name) {
    State& s = S();
    const std::string key = Upper(name);
    if (auto it = s.owned.find(key); it != s.owned.end()) return *it->second;
    // A prefetch of this name may put the form in owned, so owned is looked up again after it.
    // Otherwise the factory builds the form, and Form_Load runs before Get returns.
    AwaitPrefetchOf(name);
    if (auto it = s.owned.find(key); it != s.owned.end()) return *it->second;
    auto f = s.factories.find(key);
    if (f == s.factories.end()) throw std::logic_error("formulário não registrado: " + name);
    std::unique_ptr<Form> form = f->second();
    if (!form) throw std::logic_error("a fábrica do formulário " + name + " não criou nada");
    // The name asked for replaces whatever name the factory gave.
    form->SetNameInternal(name);
    Form& ref = *form;
    s.owned[key] = std::move(form);
    Load(ref);
    return ref;
}

void Forms::Hide(const std::string& name) {
    if (Form* f = Find(name)) f->Hide();
}

void Forms::Unload(const std::string& name) {
    if (Form* f = Find(name)) f->Unload();
}

// FormDiscarded erases a form from owned, so a discarded form is no longer loaded here.
bool Forms::IsLoaded(const std::string& name) { return Find(name) != nullptr; }

Form* Forms::Find(const std::string& name) {
    auto it = S().owned.find(Upper(name));
    return it == S().owned.end() ? nullptr : it->second.get();
}

Form* Forms::ActiveForm() { return S().active; }

Form* Forms::ModalForm() {
    for (auto it = S().modals.rbegin(); it != S().modals.rend(); ++it)
        if (!(*it)->exiting) return (*it)->form;
    return nullptr;
}

std::vector<Form*> Forms::Loaded() { return S().loadOrder; }

// Runs once. Every loaded form is discarded without Form_Unload, every modal loop is quit, the
// screen closes and the main loop is asked to exit with status 0; later Shows do nothing.
void Forms::End() {
    State& s = S();
    if (s.ended) return;
    s.ended = true;
    CancelDrag();
    // Copied because FormDiscarded removes forms from loadOrder during the loop.
    auto all = s.loadOrder;
    for (Form* f : all) FormDiscarded(*f);
    for (ModalRecord* m : s.modals) {
        m->exiting = true;
        if (m->loop) m->loop->quit();
    }
    Screen::Close();
    if (QCoreApplication::instance()) QCoreApplication::exit(0);
}

bool Forms::Ended() { return S().ended; }

void Forms::Reset() {
    State& s = S();
    CancelDrag();
    for (ModalRecord* m : s.modals) {
        m->exiting = true;
        if (m->loop) m->loop->quit();
    }
    auto all = s.loadOrder;
    for (Form* f : all) FormDiscarded(*f);
    // Discarded forms are destroyed at once, even inside a handler: depth is zero only for the
    // flush and then restored, so open HandlerScopes still balance.
    const int depth = s.depth;
    s.depth = 0;
    FlushGraveyard();
    s.depth = depth;
    s.factories.clear();
    s.zorder.clear();
    s.active = nullptr;
    s.pendingDeactivate.clear();
    s.captured.reset();
    s.capturedForm = nullptr;
    s.hover.reset();
    s.modalHook = nullptr;
    s.msgBoxHook = nullptr;
    s.ended = false;
    s.lastPress = {};
    s.dropRelease = false;
    ForgetIdle();
    // Posted activation checks of the discarded forms find nothing to do.
}

}  // namespace platform::forms
