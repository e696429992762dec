// Dialogs from the built-in templates (resources/dialogs/NAME.dlg, our own text format, read
// once per run) with their controls, and push buttons outside dialogs. A dialog is a layer
// window with a surface of its own, so its procedure can erase and paint it like any window;
// its controls are Qt widgets on top. It runs application-modal under the nested loop (never
// exec()), with the owner disabled, so timers and posted messages keep being handled. A
// control's Command goes to its dialog only: dialog ids overlap command ids. Controls report
// user actions only, so SetCheck, ListSelect and SliderSetPos send nothing.

#include "platform/dialog.h"

#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"

#include "platform/qt/internal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// Parses a named text template into a DialogTemplate, builds a DialogWidget with one Qt child per
// control line, and runs it modally until the record's done flag is set. The window record points
// to the DialogRecord through data, so public calls go from handle to record to control and cope
// with a miss at either step. DialogWndProc receives the window's messages first and wraps default
// handling of close, keys, erase and paint round the program's procedure. Buttons from
// AddPushButton are child windows outside the control list, so several calls try ChildById second.
// In test mode a queued script plays the user.
constexpr int NOTIFY_CLICKED = 0;       // BN_CLICKED
constexpr int NOTIFY_SELECTION = 1;     // CBN_SELCHANGE
constexpr QRgb DIALOG_FACE = 0xEFEFEF;  // the Fusion palette's window colour
constexpr int DIALOG_FONT_PX = 12;

// ---- templates

enum class ControlKind { Check, Radio, Push, Group, Static, Picture, DropList, Slider };

// One control line of a template. The rectangle is left, top, width and height in pixels of the
// dialog's client area, and the caption stays in code-page bytes until MakeControl converts it.
struct ControlTemplate {
    ControlKind kind = ControlKind::Static;
    int id = 0;
    QRect rect;
    bool startsGroup = false, isDefault = false, hidden = false;
    std::string caption;   // code-page bytes
};

struct DialogTemplate {
    Frame frame = Frame::Popup;
    int width = 0, height = 0;
    std::string title;
    std::vector<ControlTemplate> controls;
};

// Matching is exact and case-sensitive, and kind is left alone when the word is unknown, which
// makes ParseTemplate refuse the template.
static bool KindOfWord(const std::string& word, ControlKind& kind)
{
    static const std::pair<const char*, ControlKind> kinds[] = {
        {"check", ControlKind::Check},   {"radio", ControlKind::Radio},     {"push", ControlKind::Push},
        {"group", ControlKind::Group},   {"static", ControlKind::Static},   {"picture", ControlKind::Picture},
        {"droplist", ControlKind::DropList}, {"slider", ControlKind::Slider}};
    for (auto& [name, k] : kinds)
        if (word == name) {
            kind = k;
            return true;
        }
    return false;
}

// Splits a template line into words; a double-quoted caption is one word without its quotes.
static std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // A quote opens a caption only at the start of a word. The line: push 1 10 20 60 24 "Save
        // all" gives seven words, the last being Save all. Empty quotes give an empty word, so a
        // control without text still has its caption in place.
        if (line[i] == '"') {
            std::size_t end = line.find('"', i + 1);
            // An unclosed quote runs to the end of the line; i then lands one past the size, which
            // ends the loop.
            if (end == std::string::npos)
                end = line.size();
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        std::size_t end = line.find_first_of(" \t", i);
        if (end == std::string::npos)
            end = line.size();
        out.push_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

// Accepts a whole decimal number from -10000 to 10000 and leaves value untouched otherwise.
static bool ParseNumber(const std::string& s, int& value)
{
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // The empty string needs its own test, because strtol stops at once on its terminator and
    // would pass it as 0. For "12x" the end pointer rests on the x, so it is refused. A number too
    // long for a long is clamped by strtol and then fails the range test.
    if (s.empty() || *end != 0 || v < -10000 || v > 10000)
        return false;
    value = int(v);
    return true;
}

// "dialog FRAME WIDTH HEIGHT "Title"", then "KIND ID LEFT TOP WIDTH HEIGHT [+marks] "Caption"".
// A template with a malformed line is refused whole.
static std::optional<DialogTemplate> ParseTemplate(const std::string& text)
{
    DialogTemplate t;
    bool header = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> w = Words(line);
        // Blank lines and lines whose first word starts with # are skipped, before the header as
        // well as after it. Reading the first character is valid even for an empty quoted word,
        // where it is the terminating zero.
        if (w.empty() || w[0][0] == '#')
            continue;
        if (!header) {
            if (w.size() != 5 || w[0] != "dialog" || (w[1] != "popup" && w[1] != "borderless") ||
                !ParseNumber(w[2], t.width) || !ParseNumber(w[3], t.height))
                return std::nullopt;
            t.frame = w[1] == "popup" ? Frame::Popup : Frame::Borderless;
            t.title = w[4];
            header = true;
            continue;
        }
        ControlTemplate c;
        int x = 0, y = 0, cw = 0, ch = 0;
        // Seven words is the minimum: kind, id, four numbers and the caption. The caption is
        // required, even if it is just empty quotes.
        if (w.size() < 7 || !KindOfWord(w[0], c.kind) || !ParseNumber(w[1], c.id) || !ParseNumber(w[2], x) ||
            !ParseNumber(w[3], y) || !ParseNumber(w[4], cw) || !ParseNumber(w[5], ch))
            return std::nullopt;
        // Words between the sixth and the last are marks. With seven words the loop does not run;
        // with eight, w[6] is the mark and w[7] the caption. An unknown mark refuses the template.
        for (std::size_t i = 6; i + 1 < w.size(); ++i) {
            if (w[i] == "+group") c.startsGroup = true;
            else if (w[i] == "+default") c.isDefault = true;
            else if (w[i] == "+hidden") c.hidden = true;
            else return std::nullopt;
        }
        c.rect = QRect(x, y, cw, ch);
        c.caption = w.back();
        t.controls.push_back(c);
    }
    if (!header)
        return std::nullopt;
    return t;
}

// The template of that name, matched in any letter case; nothing when missing or damaged.
static const DialogTemplate* FindTemplate(const char* name)
{
    // Failures are cached too, as an empty optional, so a missing or damaged template is not
    // searched for again. Map nodes stay where they are when others are inserted, so the returned
    // pointers remain valid.
    static std::map<std::string, std::optional<DialogTemplate>> cache;
    if (!name || !name[0])
        return nullptr;
    QString wanted = QString::fromLatin1(name).toLower() + QStringLiteral(".dlg");
    auto found = cache.find(wanted.toStdString());
    if (found != cache.end())
        return found->second ? &*found->second : nullptr;
    std::optional<DialogTemplate> parsed;
    for (const QString& folder : {QStringLiteral(":/resources/dialogs"), QStringLiteral(":/dialogs")}) {
        QDir dir(folder);
        for (const QString& entry : dir.entryList(QDir::Files))
            if (entry.toLower() == wanted) {
                QFile file(dir.filePath(entry));
                if (file.open(QIODevice::ReadOnly))
                    parsed = ParseTemplate(file.readAll().toStdString());
            }
        // The second folder is tried when the first has no match, and also when its match could
        // not be opened or parsed.
        if (parsed)
            break;
    }
    auto& slot = cache[wanted.toStdString()];
    slot = std::move(parsed);
    return slot ? &*slot : nullptr;
}

// ---- dialog records

struct Control {
    ControlKind kind;
    int id;
    QWidget* widget;
    QButtonGroup* group;   // radios: their exclusive group
};

// Lives on RunDialog's stack while the window record's data points at it, so it must not be moved
// or copied. The result starts as a cancel, which is what a dialog destroyed without FinishDialog
// reports. A defaultId of 0 means there is no default button.
struct DialogRecord {
    Window handle, owner;
    Proc proc = nullptr;
    std::string name;
    std::vector<Control> controls;
    int defaultId = 0;
    bool done = false, destroyed = false;
    int result = DIALOG_CANCEL;
    std::function<void(Window)> script;   // test mode: acts for the user
};

// Whether a handle is still live, without counting a stale use: the owner of a modal may be
// destroyed while it is up, which is no fault of the caller.
static bool StillAlive(Window w)
{
    auto& all = qt::AllWindows();
    std::uint32_t i = qt::HandleIndex(w.id);
    // The index alone is not enough: the slot may hold a later window, which the generation tells
    // apart.
    return w.id != 0 && i < all.size() && all[i].live && all[i].generation == qt::HandleGeneration(w.id);
}

// The kind is checked before the cast because data is an untyped pointer. The result is null for
// other windows and also once OnDialogDestroy has cleared data, so callers have to test it.
static DialogRecord* FindDialog(Window dlg)
{
    qt::WindowRecord* rec = qt::Find(dlg);
    if (!rec || rec->kind != qt::WindowKind::Dialog)
        return nullptr;
    return static_cast<DialogRecord*>(rec->data);
}

// The first control with the id wins, so of several that share an id the later ones cannot be
// reached. The pointer goes into the record's vector, which grows only while MakeDialog runs.
static Control* FindControl(Window dlg, int id)
{
    DialogRecord* d = FindDialog(dlg);
    if (!d)
        return nullptr;
    for (Control& c : d->controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

// A control's user action. From Qt's handlers it is queued; from a test acting for the user
// (ClickItem and friends) it is sent, as Windows' notifications were, so the effect is
// there when the call returns.
static bool s_sendNotifications = false;

static void Notify(Window dlg, int id, int notify)
{
    Message m;
    m.window = dlg;
    m.kind = Msg::Command;
    m.id = id;
    m.notify = notify;
    if (s_sendNotifications)
        Send(m);
    else
        Post(m);
}

// The dialog's widget: its paint event copies the surface, its mouse input and close box are
// queued; keys are queued by the layer's filter.
class DialogWidget : public QWidget {
public:
    // Set by MakeDialog after registration; the event handlers reach the surface and the record
    // through it.
    Window window;

    DialogWidget(Qt::WindowFlags flags) : QWidget(nullptr, flags)
    {
        // Tells Qt to skip its own background fill, as paintEvent covers the exposed area with the
        // surface.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QImage* surface = qt::SurfaceOf(window);
        if (!surface)
            return;
        QPainter p(this);
        p.drawImage(e->rect(), *surface, e->rect());
    }
    void resizeEvent(QResizeEvent*) override
    {
        qt::WindowRecord* rec = qt::Find(window);
        // MakeDialog already made a surface of the template's size, so the first resize event
        // normally finds nothing to do.
        if (!rec || rec->surface.size() == size())
            return;
        // At least one pixel each way, because a QImage with a zero side is null and cannot be
        // painted on. Old pixels are kept at the top left: a surface grown from 200 to 240 wide
        // shows 40 columns of the face colour until it is repainted.
        QImage fresh(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        fresh.fill(DIALOG_FACE);
        if (!rec->surface.isNull()) {
            QPainter p(&fresh);
            p.drawImage(0, 0, rec->surface);
        }
        rec->surface = fresh;
        Invalidate(window, nullptr, true);
    }
    void mousePressEvent(QMouseEvent* e) override { Mouse(e, Msg::LButtonDown); }
    void mouseReleaseEvent(QMouseEvent* e) override { Mouse(e, Msg::LButtonUp); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { Mouse(e, Msg::LButtonDblClk); }
    void closeEvent(QCloseEvent* e) override
    {
        // Ignoring the event keeps Qt from closing the widget itself. The posted Close becomes a
        // Cancel command in DialogWndProc, and the dialog stays up unless the program's procedure
        // finishes it.
        e->ignore();
        Message m;
        m.window = window;
        m.kind = Msg::Close;
        Post(m);
    }

private:
    void Mouse(QMouseEvent* e, Msg kind)
    {
        if (e->button() != Qt::LeftButton)
            return;
        qt::QueueMouse(window, kind, e->position().toPoint(), MOUSE_LEFT);
    }
};

// ---- the dialog's own procedure, round the program's

static std::intptr_t CallDialogProc(DialogRecord& d, const Message& m)
{
    return CallProc(d.proc, m);
}

// Calls the program's procedure directly, not through the queue or DialogWndProc, so its effect is
// there on return. The procedure's answer is dropped.
static void SendCommand(DialogRecord& d, int id)
{
    Message c;
    c.window = d.handle;
    c.kind = Msg::Command;
    c.id = id;
    c.notify = NOTIFY_CLICKED;
    CallDialogProc(d, c);
}

static bool DefaultButtonUsable(DialogRecord& d)
{
    if (d.defaultId == 0)
        return false;
    // Visibility is asked relative to the parent, so a button counts as visible while the dialog
    // itself is not yet shown.
    if (Control* c = FindControl(d.handle, d.defaultId))
        return c->widget->isEnabled() && c->widget->isVisibleTo(c->widget->parentWidget());
    Window button = ChildById(d.handle, d.defaultId);
    return IsAlive(button) && IsEnabled(button);
}

// Enter presses the default button and Esc means Cancel, unless the procedure took the key.
static std::intptr_t OnDialogKeyDown(DialogRecord& d, const Message& m)
{
    std::intptr_t r = CallDialogProc(d, m);
    // The procedure may have finished or destroyed the dialog and still returned 0; without the
    // done test the same key would then send a second command to a dialog that is over.
    if (r != 0 || d.done)
        return r;
    if (m.key == KEY_RETURN && DefaultButtonUsable(d))
        SendCommand(d, d.defaultId);
    else if (m.key == KEY_ESCAPE)
        SendCommand(d, DIALOG_CANCEL);
    return 0;
}

static std::intptr_t DialogWndProc(const Message& m)
{
    DialogRecord* d = FindDialog(m.window);
    // Messages that arrive before MakeDialog has linked the record, or after destruction has
    // unlinked it, are answered with 0.
    if (!d)
        return 0;
    switch (m.kind) {
    // Kept from the program's procedure, whose first message is meant to be InitDialog, when the
    // controls exist.
    case Msg::Create:
    case Msg::Size:
        return 0;
    case Msg::Close:
        SendCommand(*d, DIALOG_CANCEL);
        return 0;
    case Msg::EraseBackground: {
        // A nonzero answer means the procedure erased the background itself; otherwise the face
        // colour is filled in. Either way the caller is told that it is done.
        if (CallDialogProc(*d, m) != 0)
            return 1;
        QImage* surface = qt::SurfaceOf(m.window);
        if (surface)
            surface->fill(DIALOG_FACE);
        return 1;
    }
    case Msg::Paint: {
        std::intptr_t r = CallDialogProc(*d, m);
        // Looked up again, since the procedure may have destroyed the window. If it left an
        // invalid area, an empty paint is run so the area does not stay pending.
        qt::WindowRecord* rec = qt::Find(m.window);
        if (rec && !rec->invalid.isEmpty())
            FinishPaint(m.window, StartPaint(m.window));
        return r;
    }
    case Msg::KeyDown:
        return OnDialogKeyDown(*d, m);
    default:
        return CallDialogProc(*d, m);
    }
}

// Cuts the link between window and record. Setting done ends the nested loop, destroyed keeps
// RunDialog from destroying a dead handle, and clearing data stops later lookups from reaching a
// record whose stack frame may be gone.
static void OnDialogDestroy(qt::WindowRecord& rec)
{
    auto* d = static_cast<DialogRecord*>(rec.data);
    if (d) {
        d->destroyed = true;
        d->done = true;
    }
    rec.data = nullptr;
}

// ---- building a dialog

static QWidget* MakeControl(DialogRecord& d, const ControlTemplate& t, QWidget* parent, QButtonGroup*& group)
{
    QString caption = qt::ToQString(t.caption);
    // The handle and id are copied because the handlers below outlive this call and must not hold
    // references to its arguments.
    Window dlg = d.handle;
    int id = t.id;
    QWidget* w = nullptr;
    switch (t.kind) {
    case ControlKind::Check:
    case ControlKind::Radio:
    case ControlKind::Push: {
        QAbstractButton* b = t.kind == ControlKind::Check   ? static_cast<QAbstractButton*>(new QCheckBox(caption, parent))
                           : t.kind == ControlKind::Radio   ? static_cast<QAbstractButton*>(new QRadioButton(caption, parent))
                                                            : static_cast<QAbstractButton*>(new QPushButton(caption, parent));
        // Qt emits clicked for a user's click and for click(), but not for setChecked, which is
        // why SetCheck stays silent.
        QObject::connect(b, &QAbstractButton::clicked, [dlg, id] { Notify(dlg, id, NOTIFY_CLICKED); });
        if (t.kind == ControlKind::Radio) {
            // By default Qt makes radios under one parent exclude each other; here the button
            // group alone decides.
            b->setAutoExclusive(false);
            // Four radios A, B, C, D with +group on A and C form the groups A, B and C, D. Without
            // a mark a radio joins the running group, or starts one if MakeDialog has reset it.
            if (t.startsGroup || !group) {
                group = new QButtonGroup(parent);
                group->setExclusive(true);
            }
            group->addButton(b);
        }
        if (t.kind == ControlKind::Push && t.isDefault) {
            // This sets the look in Qt; Enter itself works through defaultId. If several buttons
            // carry the mark, the last one built holds defaultId.
            static_cast<QPushButton*>(b)->setDefault(true);
            d.defaultId = id;
        }
        w = b;
        break;
    }
    case ControlKind::Group:
        w = new QGroupBox(caption, parent);
        break;
    case ControlKind::Static:
    case ControlKind::Picture:
        w = new QLabel(caption, parent);
        break;
    case ControlKind::DropList: {
        auto* combo = new QComboBox(parent);
        // activated reports a choice by the user, even of the same item again, and not
        // setCurrentIndex, so ListSelect sends nothing.
        QObject::connect(combo, &QComboBox::activated, [dlg, id](int) { Notify(dlg, id, NOTIFY_SELECTION); });
        w = combo;
        break;
    }
    case ControlKind::Slider:
        // No signal is connected, so moving a slider sends no Command; the program reads it with
        // SliderPos.
        w = new QSlider(Qt::Horizontal, parent);
        break;
    }
    w->setGeometry(t.rect);
    w->setVisible(!t.hidden);
    if (t.kind == ControlKind::Group)
        w->lower();   // under the controls it frames
    return w;
}

static Window MakeDialog(const DialogTemplate& t, Window owner, DialogRecord& d)
{
    Qt::WindowFlags flags = t.frame == Frame::Borderless
        ? Qt::Window | Qt::FramelessWindowHint
        : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    auto* widget = new DialogWidget(flags);
    widget->setWindowTitle(qt::ToQString(t.title));
    widget->resize(t.width, t.height);
    // Dialog text the size of the Windows dialog font, in the face that matches its metrics.
    QFont font(QStringLiteral("Liberation Sans"));
    // Pixels rather than points, so captions keep their size relative to the template's pixel
    // rectangles whatever the screen's DPI. The controls inherit this font from the dialog.
    font.setPixelSize(DIALOG_FONT_PX);
    widget->setFont(font);
    // Registration comes before the controls are built, because their handlers capture the handle.
    // The record is linked just below, once the handle is known to be good.
    Window dlg = qt::RegisterWindow(widget, qt::WindowKind::Dialog, owner, 0, &DialogWndProc);
    qt::WindowRecord* rec = qt::Find(dlg);
    if (!rec) {
        delete widget;
        return {};
    }
    widget->window = dlg;
    d.handle = dlg;
    rec->data = &d;
    rec->onDestroy = &OnDialogDestroy;
    rec->frame = t.frame;
    rec->title = t.title;
    // Made here rather than on the first resize, so there is something to paint on before the
    // widget is shown.
    rec->surface = QImage(QSize(t.width, t.height).expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    rec->surface.fill(DIALOG_FACE);
    // Centred on the screen, in the virtual outer size the program computes with.
    int frameW = t.frame == Frame::Popup ? 2 * FIXED_FRAME : 0;
    int frameH = t.frame == Frame::Popup ? CAPTION_HEIGHT + 2 * FIXED_FRAME : 0;
    Size screen = ScreenSize();
    int left = (screen.width - t.width - frameW) / 2, top = (screen.height - t.height - frameH) / 2;
    // A borderless 200 by 100 dialog on a 640 by 480 screen gets left (640 - 200) / 2 = 220 and
    // top (480 - 100) / 2 = 190, so its outer rectangle ends at 420, 290. A popup adds the frame
    // and caption sizes before halving, and a dialog larger than the screen gets a negative
    // position.
    rec->outer = {left, top, left + t.width + frameW, top + t.height + frameH};
    widget->move(left, top);
    QButtonGroup* group = nullptr;
    for (const ControlTemplate& c : t.controls) {
        // A control of another kind ends a run of radios, so radios after it start a new group
        // even without a mark.
        if (c.kind != ControlKind::Radio)
            group = nullptr;
        // Braces are evaluated left to right, so MakeControl has updated group before the last
        // field copies it. Reordering the fields of Control would store the previous radio's
        // group.
        d.controls.push_back({c.kind, c.id, MakeControl(d, c, widget, group), group});
    }
    return dlg;
}

// ---- test scripts

static std::vector<std::pair<std::string, std::function<void(Window)>>> s_dialogScripts;

static void ResetDialogs() { s_dialogScripts.clear(); }

// Called by both RunDialog and OnDialog, whichever comes first; the static flag keeps the hook
// from being added twice.
static void HookReset()
{
    static bool hooked = false;
    if (!hooked)
        qt::AddResetHook(&ResetDialogs);
    hooked = true;
}

// Takes the oldest script for that name, in any letter case, and removes it. Two scripts
// registered for one dialog therefore serve its first and second opening.
static std::function<void(Window)> TakeDialogScript(const std::string& name)
{
    for (std::size_t i = 0; i < s_dialogScripts.size(); ++i)
        if (QString::fromStdString(s_dialogScripts[i].first).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) {
            std::function<void(Window)> fn = std::move(s_dialogScripts[i].second);
            s_dialogScripts.erase(s_dialogScripts.begin() + std::ptrdiff_t(i));
            return fn;
        }
    return {};
}

// Runs from the queue under the dialog, after InitDialog; a script that ends without closing
// the dialog cancels it.
static void RunDialogScript(std::intptr_t arg)
{
    // The queue carries the handle, not a record pointer, because the dialog may be gone when the
    // call runs; the lookup then gives null.
    Window dlg{std::uint32_t(arg)};
    DialogRecord* d = FindDialog(dlg);
    if (!d || d->done)
        return;
    std::function<void(Window)> fn = std::move(d->script);
    if (fn)
        fn(dlg);
    d = StillAlive(dlg) ? FindDialog(dlg) : nullptr;   // the script may have destroyed it
    // Also reached when there was no script, so an unscripted dialog in test mode is cancelled
    // instead of waiting for a user.
    if (d && !d->done)
        FinishDialog(dlg, DIALOG_CANCEL);
}

// ---- the public calls


int RunDialog(const char* templateName, Window owner, Proc dialogProc)
{
    HookReset();
    const DialogTemplate* t = FindTemplate(templateName);
    // -1 means the dialog did not open: no usable template, no procedure or, below, no window.
    if (!t || !dialogProc)
        return -1;
    if (qt::InPaint())
        qt::NoteFault(std::string("a modal dialog was opened during a paint: ") + templateName);
    // The window points at this local, so it has to outlive the window; each path below leaves the
    // window destroyed before returning.
    DialogRecord d;
    d.owner = owner;
    d.proc = dialogProc;
    d.name = templateName;
    Window dlg = MakeDialog(*t, owner, d);
    if (!IsAlive(dlg))
        return -1;
    QWidget* widget = qt::Find(dlg)->widget;

    Message init;
    init.window = dlg;
    init.kind = Msg::InitDialog;
    // Sent while the dialog is still hidden, so the procedure can fill its controls unseen. It may
    // also call FinishDialog here, and then the dialog is never shown and no script is taken.
    Send(init);

    if (qt::TestMode() && !d.done) {
        d.script = TakeDialogScript(d.name);
        if (!d.script)
            qt::NoteFault("an unscripted dialog: " + d.name);
        PostCall(&RunDialogScript, std::intptr_t(dlg.id));
    }
    // Remembered so that an owner which was already disabled, for instance by an outer dialog, is
    // not enabled at the end.
    bool ownerWasEnabled = IsEnabled(owner);
    // This test also protects widget: if InitDialog destroyed the dialog, done is set and the
    // pointer is not used.
    if (!d.done) {
        qt::LoseCapture();   // a press held in a window ends here: its owner hears of it
        if (ownerWasEnabled)
            Enable(owner, false);
        if (qt::WindowRecord* rec = qt::Find(dlg))
            rec->visible = true;
        widget->setWindowModality(Qt::ApplicationModal);
        widget->show();
        widget->raise();
        Invalidate(dlg, nullptr, true);
        if (!qt::RunNestedLoop(d.done))
            d.result = DIALOG_CANCEL;   // the quit stays pending for the outer loop
    }
    if (ownerWasEnabled && StillAlive(owner))
        Enable(owner, true);
    if (!d.destroyed)
        Destroy(dlg);
    return d.result;
}

// Marks and hides, but does not destroy, so a procedure can call it and go on using the dialog
// until it returns; RunDialog destroys the window after its loop ends. The first result stands,
// and later calls are ignored.
void FinishDialog(Window dlg, int result)
{
    DialogRecord* d = FindDialog(dlg);
    if (!d || d->done)
        return;
    d->result = result;
    d->done = true;
    if (qt::WindowRecord* rec = qt::Find(dlg))
        rec->widget->hide();
}

void SetCheck(Window dlg, int id, bool on)
{
    Control* c = FindControl(dlg, id);
    auto* b = c ? qobject_cast<QAbstractButton*>(c->widget) : nullptr;
    if (!b)
        return;
    // Check boxes and radios are checkable already; a push button is not, and would ignore
    // setChecked without this.
    b->setCheckable(true);
    // An exclusive group refuses to uncheck its checked radio; Windows unchecks it.
    bool exclusive = c->group && c->group->exclusive();
    if (exclusive && !on)
        c->group->setExclusive(false);
    b->setChecked(on);
    // Exclusivity is restored at once, so the next choice unchecks the others again. Until then
    // the group may have no radio checked.
    if (exclusive && !on)
        c->group->setExclusive(true);
}

bool IsChecked(Window dlg, int id)
{
    Control* c = FindControl(dlg, id);
    auto* b = c ? qobject_cast<QAbstractButton*>(c->widget) : nullptr;
    return b && b->isChecked();
}

void SetItemText(Window dlg, int id, Bytes text)
{
    Control* c = FindControl(dlg, id);
    if (!c) {
        SetTitle(ChildById(dlg, id), text);
        return;
    }
    // Drop lists and sliders match none of the casts below, so text for them is dropped.
    QString s = qt::ToQString(text);
    if (auto* b = qobject_cast<QAbstractButton*>(c->widget))
        b->setText(s);
    else if (auto* l = qobject_cast<QLabel*>(c->widget))
        l->setText(s);
    else if (auto* g = qobject_cast<QGroupBox*>(c->widget))
        g->setTitle(s);
}

void EnableItem(Window dlg, int id, bool on)
{
    if (Control* c = FindControl(dlg, id))
        c->widget->setEnabled(on);
    else
        Enable(ChildById(dlg, id), on);
}

void ShowItem(Window dlg, int id, bool on)
{
    if (Control* c = FindControl(dlg, id))
        c->widget->setVisible(on);
    else
        Show(ChildById(dlg, id), on ? ShowMode::Normal : ShowMode::Hide);
}

// Null for an unknown id or a control of another kind; the list calls then do nothing and
// ListSelection gives -1.
static QComboBox* ComboOf(Window dlg, int id)
{
    Control* c = FindControl(dlg, id);
    return c ? qobject_cast<QComboBox*>(c->widget) : nullptr;
}

static QSlider* SliderOf(Window dlg, int id)
{
    Control* c = FindControl(dlg, id);
    return c ? qobject_cast<QSlider*>(c->widget) : nullptr;
}

void ListReset(Window dlg, int id)
{
    if (QComboBox* combo = ComboOf(dlg, id))
        combo->clear();
}

void ListAdd(Window dlg, int id, Bytes text)
{
    // Qt selects the first item added to an empty combo box, so a freshly filled list stands at 0
    // until ListSelect changes it.
    if (QComboBox* combo = ComboOf(dlg, id))
        combo->addItem(qt::ToQString(text));
}

void ListSelect(Window dlg, int id, int index)
{
    QComboBox* combo = ComboOf(dlg, id);
    // An index outside the list clears the selection: with three items 0 to 2 are taken, while 3
    // or -1 leaves none selected.
    if (combo)
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

int ListSelection(Window dlg, int id)
{
    QComboBox* combo = ComboOf(dlg, id);
    return combo ? combo->currentIndex() : -1;
}

void SliderRange(Window dlg, int id, int lo, int hi)
{
    if (QSlider* s = SliderOf(dlg, id))
        s->setRange(lo, hi);
}

void SliderSetPos(Window dlg, int id, int pos)
{
    // Qt clamps the value to the current range, so call SliderRange first. A new slider runs from
    // 0 to 99, and a position of 150 set before a range of 0 to 200 would stay at 99.
    if (QSlider* s = SliderOf(dlg, id))
        s->setValue(pos);
}

int SliderPos(Window dlg, int id)
{
    QSlider* s = SliderOf(dlg, id);
    return s ? s->value() : 0;
}

// A push button of a dialog hands Enter and Esc to its dialog, as the Windows dialog manager
// did whichever control had the focus.
static std::intptr_t DialogButtonProc(const Message& m)
{
    if (m.kind == Msg::KeyDown && (m.key == KEY_RETURN || m.key == KEY_ESCAPE) && FindDialog(Parent(m.window))) {
        // The key is sent on under the dialog's handle, so it passes through OnDialogKeyDown and
        // the program's procedure sees it before the default action.
        Message k = m;
        k.window = Parent(m.window);
        return Send(k);
    }
    return DefaultProc(m);
}

Window AddPushButton(Window parent, int id, Bytes caption, Rect r, bool isDefault)
{
    WindowSpec spec;
    spec.className = BUTTON_CLASS;
    spec.title = caption;
    spec.frame = Frame::Child;
    spec.outer = r;
    spec.parent = parent;
    spec.id = id;
    spec.visible = true;
    Window button = OpenWindow(spec);
    qt::WindowRecord* rec = qt::Find(button);
    if (!rec)
        return {};
    if (auto* b = qobject_cast<QPushButton*>(rec->widget)) {
        b->setDefault(isDefault);
        b->setAutoDefault(false);
        b->show();
    }
    rec->visible = true;
    // Only inside a dialog does the button get the key-forwarding procedure. A default button
    // added here takes over from the template's, since Enter looks at defaultId alone.
    if (DialogRecord* d = FindDialog(parent)) {
        ReplaceProc(button, &DialogButtonProc);
        if (isDefault)
            d->defaultId = id;
    }
    return button;
}

// Takes a window handle, so it reaches layer windows such as added buttons, not template controls,
// which have only an id.
void SetControlFont(Window control, Font f)
{
    qt::WindowRecord* rec = qt::Find(control);
    const QFont* font = qt::QFontOf(f);
    if (rec && rec->widget && font)
        rec->widget->setFont(*font);
}

}  // namespace plat

namespace plat::test {

void OnDialog(const std::string& templateName, std::function<void(Window dlg)> fn)
{
    HookReset();
    s_dialogScripts.push_back({templateName, std::move(fn)});
}

void ClickItem(Window dlg, int id)
{
    Control* c = FindControl(dlg, id);
    auto* b = c ? qobject_cast<QAbstractButton*>(c->widget) : nullptr;
    if (b) {
        // A disabled or hidden button is left alone, as a user could not click it either.
        if (!b->isEnabled() || !b->isVisibleTo(b->parentWidget()))
            return;
        s_sendNotifications = true;
        // Qt changes the check state before it emits clicked, so the procedure already reads the
        // new state with IsChecked.
        b->click();
        s_sendNotifications = false;
        return;
    }
    // A push button added by the procedure is a layer window of its own.
    Window button = ChildById(dlg, id);
    if (!IsAlive(button) || !IsEnabled(button))
        return;
    Message m;
    m.window = dlg;
    m.kind = Msg::Command;
    m.id = id;
    m.source = button;
    Send(m);
}

// Sets the value and sends nothing, matching a real slider here, which has no signal connected.
void SetSliderByUser(Window dlg, int id, int pos)
{
    QSlider* s = SliderOf(dlg, id);
    if (s && s->isEnabled())
        s->setValue(pos);
}

void SelectByUser(Window dlg, int id, int index)
{
    QComboBox* combo = ComboOf(dlg, id);
    if (!combo || !combo->isEnabled() || index < 0 || index >= combo->count())
        return;
    // The index is set before the notification so the procedure reads the new choice with
    // ListSelection. setCurrentIndex does not emit activated, hence the Notify by hand.
    combo->setCurrentIndex(index);
    s_sendNotifications = true;
    Notify(dlg, id, NOTIFY_SELECTION);
    s_sendNotifications = false;
}

// Finds template controls only; for a button from AddPushButton the queries below answer with an
// empty text or false.
static QWidget* ItemWidget(Window dlg, int id)
{
    Control* c = FindControl(dlg, id);
    return c ? c->widget : nullptr;
}

static QString ItemQText(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    return {};
}

std::string ItemText(Window dlg, int id)
{
    QWidget* w = ItemWidget(dlg, id);
    return w ? qt::FromQString(ItemQText(w), CurrentCodePage()) : std::string();
}

bool ItemEnabled(Window dlg, int id)
{
    QWidget* w = ItemWidget(dlg, id);
    return w && w->isEnabled();
}

bool ItemShown(Window dlg, int id)
{
    QWidget* w = ItemWidget(dlg, id);
    // Asked relative to the parent, so the answer is also right before the dialog is shown, for
    // example during InitDialog.
    return w && w->isVisibleTo(w->parentWidget());
}

// The room a caption needs: check boxes and radio buttons as their style lays them out, push
// buttons with a few pixels of frame, group box titles with their indent, labels bare.
bool ItemFits(Window dlg, int id)
{
    QWidget* w = ItemWidget(dlg, id);
    if (!w)
        return false;
    QString text = ItemQText(w);
    // Qt draws a single ampersand as a shortcut underline, not as a letter, so "&Save" is measured
    // as "Save".
    text.remove(QLatin1Char('&'));
    int advance = w->fontMetrics().horizontalAdvance(text);
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        return w->sizeHint().width() <= w->width();
    // A push button caption 42 pixels wide needs a button of at least 42 + 8 = 50.
    if (qobject_cast<QPushButton*>(w))
        return advance + 8 <= w->width();
    if (qobject_cast<QGroupBox*>(w))
        return advance + 16 <= w->width();
    return advance <= w->width();
}

Image Grab(Window dlg)
{
    qt::WindowRecord* rec = qt::Find(dlg);
    if (!rec || !rec->widget)
        return {};
    // The widget is rendered with its children, so the picture holds the Qt controls as well as
    // the painted surface.
    return qt::FromQImage(rec->widget->grab().toImage());
}

}  // namespace plat::test
