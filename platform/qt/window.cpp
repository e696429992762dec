// Windows: registered classes, window records over Qt widgets, geometry with the virtual frame,
// focus, capture, subclassing, and the surfaces that hold each window's picture. A Qt handler here
// only queues input or copies a surface to the screen; program code runs from the queue.

#include "platform/window.h"

#include "platform/system.h"
#include "platform/qt/internal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <optional>

namespace plat::qt {

namespace {

// A window stores the index of its class, so entries are replaced in place and keep their
// positions. Procedure and style are copied into the window when it opens, but the background is
// read through the index at each use. Redefining a class therefore recolours windows already open
// while they keep their old procedure.
struct ClassRecord {
    std::string name;
    Proc proc = nullptr;
    unsigned style = 0;
    // No value means white, see BackgroundOf.
    std::optional<Colour> background;
    std::string icon;
};

constexpr const char* ICON_FOLDERS[] = {":/resources/icons", ":/icons"};

// The class icon from the built-in pictures, its name matched in any letter case.
QIcon IconNamed(const std::string& name)
{
    if (name.empty())
        return {};
    // The folders are tried in order and the first match wins. Only the last suffix is cut from a
    // file name, so "a.b.png" answers to "a.b" and not to "a".
    for (const char* folder : ICON_FOLDERS) {
        QDir dir(QString::fromLatin1(folder));
        const QStringList entries = dir.entryList(QDir::Files);
        for (const QString& entry : entries)
            if (QFileInfo(entry).completeBaseName().compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0)
                return QIcon(dir.filePath(entry));
    }
    return {};
}

std::vector<ClassRecord> g_Classes;
// A deque because growing it at the end leaves references to the other records valid: OpenWindow
// still uses its parent pointer after NewSlot has added a slot.
std::deque<WindowRecord> g_Windows(1);   // slot 0 is never used: handle 0 is null
std::vector<std::uint32_t> g_FreeSlots;
// Readers of both handles pass them through Find first, so a handle left over from a destroyed
// window counts as none.
Window g_Capture;
Window g_Focus;

bool SameName(const std::string& a, const char* b)
{
    return QString::fromStdString(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

int FindClass(const char* name)
{
    if (!name)
        return -1;
    for (std::size_t i = 0; i < g_Classes.size(); ++i)
        if (SameName(g_Classes[i].name, name))
            return int(i);
    return -1;
}

// Reuses the slot freed last, or adds one at the end. The caller gets a live but blank record and
// must fill in kind, widget and procedure itself.
Window NewSlot()
{
    std::uint32_t index;
    if (!g_FreeSlots.empty()) {
        index = g_FreeSlots.back();
        g_FreeSlots.pop_back();
    } else {
        index = std::uint32_t(g_Windows.size());
        g_Windows.emplace_back();
    }
    WindowRecord& rec = g_Windows[index];
    // The generation has to outlive the reset below. Destroy has already advanced it, so handles
    // to the slot's former window no longer match and Find rejects them.
    std::uint32_t generation = rec.generation;
    rec = WindowRecord{};
    rec.generation = generation;
    rec.live = true;
    rec.handle = Window{MakeHandleId(index, generation)};
    return rec.handle;
}

QColor ToQColor(Colour c) { return QColor(c.r, c.g, c.b); }

Colour BackgroundOf(const WindowRecord& rec)
{
    if (rec.classIndex >= 0 && g_Classes[rec.classIndex].background)
        return *g_Classes[rec.classIndex].background;
    return Rgb(255, 255, 255);
}

bool IsTopLevel(const WindowRecord& rec) { return rec.frame != Frame::Child; }

// The top-level window a window belongs to.
Window TopOf(Window w)
{
    // Starts with the window itself, so a top-level window is its own answer. A parent that no
    // longer exists ends the walk with the null handle.
    for (WindowRecord* rec = Find(w); rec; rec = Find(rec->parent)) {
        if (IsTopLevel(*rec))
            return rec->handle;
    }
    return {};
}

unsigned MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    unsigned keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MOUSE_LEFT;
    if (buttons & Qt::RightButton)
        keys |= MOUSE_RIGHT;
    if (buttons & Qt::MiddleButton)
        keys |= MOUSE_MIDDLE;
    if (mods & Qt::ShiftModifier)
        keys |= MOUSE_SHIFT;
    if (mods & Qt::ControlModifier)
        keys |= MOUSE_CONTROL;
    return keys;
}

// The widget of every window that shows program drawing: its paint event copies the surface and
// nothing else; its input events are queued.
class SurfaceWidget : public QWidget {
public:
    SurfaceWidget(Window w, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), m_window(w)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::ArrowCursor);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // Looked up by handle at each paint and not kept as a pointer, because ResizeSurface
        // replaces the picture and Destroy clears it. Surface and widget share coordinates, so the
        // same rectangle serves as source and target.
        QImage* surface = SurfaceOf(m_window);
        if (!surface)
            return;
        QPainter p(this);
        p.drawImage(e->rect(), *surface, e->rect());
    }
    void mousePressEvent(QMouseEvent* e) override { Mouse(e, false); }
    void mouseReleaseEvent(QMouseEvent* e) override { Mouse(e, false); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { Mouse(e, true); }
    void mouseMoveEvent(QMouseEvent* e) override { Mouse(e, false); }
    // A leave event carries no position, so the cursor is asked. The point may lie outside the
    // widget, with negative coordinates.
    void leaveEvent(QEvent*) override { QueueMouse(m_window, Msg::MouseLeave, mapFromGlobal(QCursor::pos()), 0); }
    void keyPressEvent(QKeyEvent* e) override
    {
        QueueKey(m_window, true, e->key(), e->text(), e->modifiers(), e->isAutoRepeat());
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        QueueKey(m_window, false, e->key(), e->text(), e->modifiers(), e->isAutoRepeat());
    }
    void focusInEvent(QFocusEvent*) override { g_Focus = m_window; }
    void closeEvent(QCloseEvent* e) override
    {
        // The close box and Alt+F4 ask the program; its default procedure destroys the window.
        e->ignore();
        Message m;
        m.window = m_window;
        m.kind = Msg::Close;
        Post(m);
    }
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::WindowStateChange && isMinimized()) {
            Message m;
            m.window = m_window;
            m.kind = Msg::Minimising;
            Post(m);
        }
        QWidget::changeEvent(e);
    }
    bool focusNextPrevChild(bool) override { return false; }   // Tab reaches the program as a key

private:
    void Mouse(QMouseEvent* e, bool doubleClick)
    {
        Msg kind = Msg::MouseMove;
        bool right = e->button() == Qt::RightButton;
        switch (e->type()) {
        case QEvent::MouseButtonPress: kind = right ? Msg::RButtonDown : Msg::LButtonDown; break;
        case QEvent::MouseButtonRelease: kind = right ? Msg::RButtonUp : Msg::LButtonUp; break;
        case QEvent::MouseButtonDblClick: kind = right ? Msg::RButtonDblClk : Msg::LButtonDblClk; break;
        default: break;
        }
        if (e->type() != QEvent::MouseMove && e->button() != Qt::LeftButton && e->button() != Qt::RightButton)
            return;   // the middle button posts nothing
        (void)doubleClick;
        // Qt's buttons() gives the state after the event: releasing the left button alone arrives
        // as LButtonUp without MOUSE_LEFT in its keys.
        QueueMouse(m_window, kind, e->position().toPoint(), MouseKeys(e->buttons(), e->modifiers()));
    }

    Window m_window;
};

// Keys of a layer window made from a Qt widget (push buttons, module widgets) are queued for that
// window, so a subclass procedure sees KeyDown and Char before anything happens.
class InputFilter : public QObject {
public:
    // The filter is a child of the object passed as parent and is deleted with it. It keeps the
    // handle, not the record.
    InputFilter(Window w, QObject* parent) : QObject(parent), m_window(w) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            g_Focus = m_window;
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            QueueKey(m_window, e->type() == QEvent::KeyPress, k->key(), k->text(), k->modifiers(), k->isAutoRepeat());
            // Swallowing the key stops the widget from acting on it. A push button therefore no
            // longer clicks by itself on Space; DefaultProc does that when the queued KeyUp gets
            // there. FocusIn falls through, so Qt still handles the focus change.
            return true;
        }
        return false;
    }

private:
    Window m_window;
};

void PostCommand(Window to, int id, int notify, Window source)
{
    Message m;
    m.window = to;
    m.kind = Msg::Command;
    m.id = id;
    m.notify = notify;
    m.source = source;
    Post(m);
}

QWidget* MakeButton(WindowRecord& rec, QWidget* parentWidget)
{
    auto* button = new QPushButton(parentWidget);
    button->setFocusPolicy(Qt::StrongFocus);
    // The click handler keeps the handle, not the record reference, because the slot may be
    // cleared or reused later. Looking it up at click time also finds the current parent and id.
    Window self = rec.handle;
    QObject::connect(button, &QPushButton::clicked, [self] {
        WindowRecord* r = Find(self);
        if (r)
            PostCommand(r->parent, r->id, 0, self);
    });
    button->installEventFilter(new InputFilter(self, button));
    return button;
}

void SetButtonText(QWidget* widget, Bytes text)
{
    auto* button = qobject_cast<QPushButton*>(widget);
    if (!button)
        return;
    button->setText(ToQString(text));
    // Alt plus the underlined letter must reach the queue as a key, so the shell's loop can turn
    // it into the plain key; Qt's own mnemonic would click the button instead.
    button->setShortcut(QKeySequence());
}

// Only plain windows own a surface; for buttons and other kinds it stays null, which SurfaceOf,
// Invalidate and StartPaint take as "nothing to draw on".
void ResizeSurface(WindowRecord& rec, QSize size)
{
    if (rec.kind != WindowKind::Plain)
        return;
    if (rec.surface.size() == size)
        return;
    // At least one pixel each way, since a QImage without area is null and the window would then
    // count as having no surface.
    QImage fresh(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    fresh.fill(ToQColor(BackgroundOf(rec)));
    // The old picture is kept at the top left. Growing from 100 to 120 pixels wide keeps the 100
    // old columns and shows the class background in the 20 new ones; shrinking cuts off the rest.
    if (!rec.surface.isNull()) {
        QPainter p(&fresh);
        p.drawImage(0, 0, rec.surface);
    }
    rec.surface = fresh;
}

Size ClientSizeOf(const WindowRecord& rec)
{
    if (!rec.widget)
        return {};
    return {rec.widget->width(), rec.widget->height()};
}

// Sent, not posted: the window's procedure runs before this returns and may destroy the window.
// Callers must look the handle up again afterwards rather than go on using a record pointer.
void SendSize(Window w)
{
    WindowRecord* rec = Find(w);
    if (!rec)
        return;
    Size s = ClientSizeOf(*rec);
    Message m;
    m.window = w;
    m.kind = Msg::Size;
    m.x = s.width;
    m.y = s.height;
    Send(m);
}

// Brings widget and surface in line with rec.outer. The size comes from the client area, but a
// top-level window is moved to the outer corner, because Qt's move() places the frame of a window.
// A child has no frame, and its outer rectangle is in its parent's client coordinates.
void ApplyGeometry(WindowRecord& rec)
{
    QRect client = ClientGeometry(rec.frame, rec.outer);
    if (!rec.widget)
        return;
    if (rec.kind == WindowKind::Plain || rec.kind == WindowKind::Button)
        rec.widget->setFixedSize(client.size().expandedTo(QSize(1, 1)));
    else
        rec.widget->resize(client.size());
    if (rec.frame == Frame::Child)
        rec.widget->move(client.topLeft());
    else
        rec.widget->move(rec.outer.left, rec.outer.top);
    ResizeSurface(rec, rec.widget->size());
}

// Every window from this one up to its top-level must be marked visible. The walk stops there, so
// a popup does not vanish from this test because the window that owns it is hidden.
bool IsShowing(const WindowRecord& rec)
{
    for (const WindowRecord* r = &rec; r; r = Find(r->parent)) {
        if (!r->visible)
            return false;
        if (IsTopLevel(*r))
            break;
    }
    return true;
}

// Lists a window before its children, which gives Destroy its order. Popups owned by a window are
// found as well, since they record it as parent. Windows already dying are skipped: the Destroy
// call that marked them will finish them.
void CollectTree(Window w, std::vector<Window>& out)
{
    out.push_back(w);
    for (std::size_t i = 1; i < g_Windows.size(); ++i) {
        WindowRecord& r = g_Windows[i];
        if (r.live && r.parent == w && !r.dying)
            CollectTree(r.handle, out);
    }
}

}  // namespace

WindowRecord* Find(Window w)
{
    // The null handle is an ordinary "no window" and is not noted as stale use, unlike a bad index
    // or an outdated generation below.
    if (w.id == 0)
        return nullptr;
    std::uint32_t index = HandleIndex(w.id);
    if (index == 0 || index >= g_Windows.size()) {
        NoteStaleUse();
        return nullptr;
    }
    WindowRecord& rec = g_Windows[index];
    if (!rec.live || rec.generation != HandleGeneration(w.id)) {
        NoteStaleUse();
        return nullptr;
    }
    // The pointer is good only until the window is destroyed. After that the same slot may
    // describe another window, so look it up again after any call that can run a window procedure.
    return &rec;
}

std::deque<WindowRecord>& AllWindows() { return g_Windows; }

// Gives an existing widget a handle, a procedure and key input, but no surface. The caller sets
// data and onDestroy on the record afterwards, as MakeToolbar does. From then on Destroy deletes
// the widget.
Window RegisterWindow(QWidget* widget, WindowKind kind, Window parent, int id, Proc proc)
{
    if (!widget)
        return {};
    Window w = NewSlot();
    WindowRecord& rec = *Find(w);
    rec.kind = kind;
    rec.widget = widget;
    rec.parent = parent;
    rec.id = id;
    rec.proc = proc;
    rec.frame = widget->isWindow() ? Frame::Popup : Frame::Child;
    rec.visible = widget->isVisible();
    QRect g = widget->geometry();
    // Built from left plus width because QRect::right() is the last pixel inside: a widget at 10
    // that is 50 wide has right() 59, while the Rect needs 60.
    rec.outer = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    widget->installEventFilter(new InputFilter(w, widget));
    return w;
}

void AttachInput(QWidget* widget, Window w)
{
    if (widget && Find(w))
        widget->installEventFilter(new InputFilter(w, widget));
}

// Climbs the Qt parents until a widget has a record, so an inner part of a compound widget
// resolves to the window that contains it.
Window WindowOfWidget(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        for (std::size_t i = 1; i < g_Windows.size(); ++i)
            if (g_Windows[i].live && g_Windows[i].widget == widget)
                return g_Windows[i].handle;
    }
    return {};
}

QImage* SurfaceOf(Window w)
{
    WindowRecord* rec = Find(w);
    if (!rec || rec->surface.isNull())
        return nullptr;
    return &rec->surface;
}

void ShowDrawn(Window w, const QRect& r)
{
    WindowRecord* rec = Find(w);
    if (!rec || !rec->widget || r.isEmpty())
        return;
    // Remembered besides the update() request, so that FlushDrawn can put the area on the screen
    // at once without waiting for Qt's own paint event.
    rec->unshown += r;
    rec->widget->update(r);
}

void FlushDrawn()
{
    for (std::size_t i = 1; i < g_Windows.size(); ++i) {
        WindowRecord& rec = g_Windows[i];
        if (!rec.live || rec.unshown.isEmpty() || !rec.widget)
            continue;
        QRegion region = rec.unshown;
        // Emptied before the repaint, which runs the paint handler immediately. The area of a
        // hidden widget is dropped too: the surface keeps the picture, and Qt paints the widget
        // when it is shown.
        rec.unshown = QRegion();
        if (rec.widget->isVisible())
            rec.widget->repaint(region);
    }
}

void PostDisplayChange()
{
    for (std::size_t i = 1; i < g_Windows.size(); ++i) {
        WindowRecord& rec = g_Windows[i];
        if (!rec.live || !IsTopLevel(rec))
            continue;
        Message m;
        m.window = rec.handle;
        m.kind = Msg::DisplayChange;
        Post(m);
    }
}

void LoseCapture()
{
    Window owner = g_Capture;
    // Cleared before the owner is told, so when CaptureLost is handled this window no longer holds
    // the capture. The message is posted, which keeps the owner's procedure from running inside
    // Capture.
    g_Capture = {};
    if (Find(owner))
        RecordCapture({});
    if (Find(owner)) {
        Message m;
        m.window = owner;
        m.kind = Msg::CaptureLost;
        Post(m);
    }
}

// Only Popup has a virtual frame; for the other kinds client and outer are equal. With F for
// FIXED_FRAME and C for CAPTION_HEIGHT, an outer of (0, 0, 200, 100) gives a client at (F, C + F),
// 200 - 2F wide and 100 - C - 2F high. Sizes stop at zero when the outer is smaller than its
// frame.
QRect ClientGeometry(Frame frame, const Rect& outer)
{
    int w = Width(outer), h = Height(outer);
    if (frame == Frame::Popup)
        return QRect(outer.left + FIXED_FRAME, outer.top + CAPTION_HEIGHT + FIXED_FRAME,
                     std::max(0, w - 2 * FIXED_FRAME), std::max(0, h - CAPTION_HEIGHT - 2 * FIXED_FRAME));
    return QRect(outer.left, outer.top, std::max(0, w), std::max(0, h));
}

void QueueMouse(Window w, Msg kind, QPoint client, unsigned keys)
{
    WindowRecord* rec = Find(w);
    if (!rec)
        return;
    // While a window holds the capture, the mouse over any window of its top-level is its own.
    // Leaving a child window is no leaving of the top-level: that child alone hears of it.
    WindowRecord* cap = Find(g_Capture);
    bool childLeave = kind == Msg::MouseLeave && !IsTopLevel(*rec);
    if (childLeave)
        cap = nullptr;
    // The point goes through screen coordinates into those of the capturing window. If the capture
    // is held by the parent and the child sits at (10, 20) in it, a press at (5, 5) in the child
    // arrives as (15, 25). From here on rec is the receiver, so its class style decides about
    // double clicks.
    if (cap && g_Capture != w && TopOf(g_Capture) == TopOf(w)) {
        QPoint global = rec->widget ? rec->widget->mapToGlobal(client) : client;
        client = cap->widget ? cap->widget->mapFromGlobal(global) : global;
        w = g_Capture;
        rec = cap;
    }
    // The capturing top-level window first hears a move to the point outside it, then the leave,
    // so a drag in progress learns the last position.
    if (kind == Msg::MouseLeave && cap && g_Capture == w) {
        Message move;
        move.window = w;
        move.kind = Msg::MouseMove;
        move.x = client.x();
        move.y = client.y();
        move.keys = keys;
        QueueInput(move);
    }
    // A class that did not ask for double clicks gets the second press as a plain button down, so
    // fast clicking loses no press.
    if (!(rec->classStyle & CLASS_DOUBLE_CLICKS)) {
        if (kind == Msg::LButtonDblClk)
            kind = Msg::LButtonDown;
        if (kind == Msg::RButtonDblClk)
            kind = Msg::RButtonDown;
    }
    Message m;
    m.window = w;
    m.kind = kind;
    m.x = client.x();
    m.y = client.y();
    m.keys = keys;
    QueueInput(m);
}

}  // namespace plat::qt

namespace plat {

using namespace plat::qt;

bool DefineClass(const ClassSpec& spec)
{
    if (!spec.name || !spec.name[0] || !spec.proc)
        return false;
    int existing = FindClass(spec.name);
    ClassRecord rec{spec.name, spec.proc, spec.style, spec.background, spec.icon ? spec.icon : ""};
    // Overwritten in place, because open windows refer to classes by index.
    if (existing >= 0)
        g_Classes[existing] = rec;
    else
        g_Classes.push_back(rec);
    return true;
}

// Builds the record and the widget, sets the geometry, then sends Create and Size and shows the
// window last. Returns the null handle for an unknown class, for a child without a usable parent,
// or when Create refuses.
Window OpenWindow(const WindowSpec& spec)
{
    // The button class is built in and tested first, so a class defined under the same name in any
    // letter case does not replace it.
    bool button = spec.className && SameName(BUTTON_CLASS, spec.className);
    int cls = button ? -1 : FindClass(spec.className);
    if (!button && cls < 0)
        return {};
    WindowRecord* parent = Find(spec.parent);
    if (spec.frame == Frame::Child && (!parent || !parent->widget))
        return {};
    Window w = NewSlot();
    WindowRecord& rec = *Find(w);
    rec.kind = button ? WindowKind::Button : WindowKind::Plain;
    rec.classIndex = cls;
    rec.proc = button ? DefaultProc : g_Classes[cls].proc;
    rec.classStyle = button ? 0 : g_Classes[cls].style;
    rec.frame = spec.frame;
    // Taken from the record found, so a top-level window given a stale parent is stored with none.
    rec.parent = parent ? parent->handle : Window{};
    rec.id = spec.id;
    rec.outer = spec.outer;
    rec.title = std::string(spec.title);
    QWidget* parentWidget = parent ? parent->widget : nullptr;
    if (button) {
        rec.widget = MakeButton(rec, parentWidget);
        SetButtonText(rec.widget, spec.title);
    } else {
        Qt::WindowFlags flags;
        if (spec.frame == Frame::Popup)
            flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        else if (spec.frame == Frame::Borderless)
            flags = Qt::Window | Qt::FramelessWindowHint;
        rec.widget = new SurfaceWidget(w, parentWidget, flags);
        if (spec.frame != Frame::Child) {
            rec.widget->setWindowTitle(ToQString(spec.title));
            QIcon icon = IconNamed(g_Classes[cls].icon);
            if (!icon.isNull())
                rec.widget->setWindowIcon(icon);
        }
    }
    // Done before Create, so the procedure already finds its client size and, in a plain window, a
    // surface to draw on.
    ApplyGeometry(rec);
    Message create;
    create.window = w;
    create.kind = Msg::Create;
    if (Send(create) == -1) {
        Destroy(w);
        return {};
    }
    // The Create handler may have destroyed the window itself. Its slot is then blank or reused,
    // and rec must not be touched from here on.
    if (!Find(w))
        return {};
    SendSize(w);
    if (spec.visible)
        Show(w, ShowMode::Normal);
    return w;
}

// Works in passes over the whole tree: mark, notify, clear the records, delete the widgets. During
// the Destroy messages the marked windows still have records and widgets, so a parent can still
// read from its children.
void Destroy(Window w)
{
    WindowRecord* rec = Find(w);
    // A Destroy call from inside a Destroy handler, for the same window or one in its tree, ends
    // here because all of them are marked before the first message goes out.
    if (!rec || rec->dying)
        return;
    std::vector<Window> tree;
    CollectTree(w, tree);
    for (Window t : tree)
        if (WindowRecord* r = Find(t))
            r->dying = true;
    for (Window t : tree) {
        Message m;
        m.window = t;
        m.kind = Msg::Destroy;
        if (WindowRecord* r = Find(t); r && r->proc)
            CallProc(r->proc, m);
    }
    std::vector<QPointer<QWidget>> widgets;
    for (Window t : tree) {
        WindowRecord* r = Find(t);
        if (!r)
            continue;
        StopWindowTimers(t);
        if (g_Capture == t)
            g_Capture = {};
        if (g_Focus == t)
            g_Focus = {};
        // Runs while data and widget are still in the record, because the reset below would lose
        // the pointer. The toolbar frees its own record here and detaches it from the widget
        // before that is deleted.
        if (r->onDestroy)
            r->onDestroy(*r);
        widgets.push_back(QPointer<QWidget>(r->widget));
        std::uint32_t index = HandleIndex(t.id);
        // Saved ahead of the reset and advanced, so every copy of the old handle fails in Find
        // once the slot is reused.
        std::uint32_t generation = NextGeneration(r->generation);
        *r = WindowRecord{};
        r->generation = generation;
        g_FreeSlots.push_back(index);
    }
    // Deleting directly is safe: no Qt handler is on the stack while program code runs. The
    // first widget takes its Qt children with it; the QPointers of those read null afterwards.
    for (auto& widget : widgets)
        delete widget.data();
}

bool IsAlive(Window w) { return Find(w) != nullptr; }

bool IsMinimised(Window w)
{
    WindowRecord* rec = Find(w);
    return rec && rec->widget && rec->widget->isMinimized();
}

void Show(Window w, ShowMode mode)
{
    WindowRecord* rec = Find(w);
    if (!rec || !rec->widget)
        return;
    if (mode == ShowMode::Hide) {
        rec->visible = false;
        rec->widget->hide();
        return;
    }
    bool wasVisible = rec->visible;
    rec->visible = true;
    if (mode == ShowMode::Minimised)
        rec->widget->showMinimized();
    else if (rec->widget->isMinimized())
        rec->widget->showNormal();
    else
        rec->widget->show();
    // Only the change from hidden to visible asks for a full paint. A minimised window stays
    // marked visible, so restoring it just shows the surface again.
    if (!wasVisible && rec->kind == WindowKind::Plain)
        Invalidate(w, nullptr, true);
}

bool IsVisible(Window w)
{
    WindowRecord* rec = Find(w);
    return rec && IsShowing(*rec);
}

Rect FrameRect(Window w)
{
    WindowRecord* rec = Find(w);
    if (!rec || !rec->widget)
        return {};
    if (IsTopLevel(*rec)) {
        // Without a usable position from the window system the recorded rectangle is the answer;
        // otherwise a window the user has moved reports where it is now. The size comes from outer
        // either way, since the widget covers only the client area.
        if (!CanPlaceWindows() || !rec->widget->isVisible() || rec->widget->isMinimized())
            return rec->outer;
        QPoint p = rec->widget->pos();
        return {p.x(), p.y(), p.x() + Width(rec->outer), p.y() + Height(rec->outer)};
    }
    // Children are reported in screen coordinates, although their recorded outer is relative to
    // the parent.
    QPoint p = rec->widget->mapToGlobal(QPoint(0, 0));
    return {p.x(), p.y(), p.x() + rec->widget->width(), p.y() + rec->widget->height()};
}

Rect ClientRect(Window w)
{
    WindowRecord* rec = Find(w);
    if (!rec)
        return {};
    Size s = ClientSizeOf(*rec);
    return {0, 0, s.width, s.height};
}

void PlaceWindow(Window w, Rect outer, bool repaint)
{
    WindowRecord* rec = Find(w);
    if (!rec || !rec->widget)
        return;
    Size before = ClientSizeOf(*rec);
    rec->outer = outer;
    if (rec->kind == WindowKind::Plain || rec->kind == WindowKind::Button) {
        ApplyGeometry(*rec);
    } else {
        QRect client = ClientGeometry(rec->frame, outer);
        rec->widget->setGeometry(client);
    }
    // A plain move sends no Size. The Size handler may destroy the window, so the repaint below
    // goes by handle and not through rec.
    if (!(ClientSizeOf(*rec) == before))
        SendSize(w);
    if (repaint)
        Invalidate(w, nullptr, true);
}

void SetTitle(Window w, Bytes title)
{
    WindowRecord* rec = Find(w);
    if (!rec)
        return;
    rec->title = std::string(title);
    if (!rec->widget)
        return;
    if (rec->kind == WindowKind::Button)
        SetButtonText(rec->widget, title);
    else
        rec->widget->setWindowTitle(ToQString(title));
}

std::string Title(Window w, int max)
{
    WindowRecord* rec = Find(w);
    if (!rec || max <= 0)
        return {};
    // max counts a closing zero as in a C buffer: with max 5, "Table" comes back as "Tabl", and
    // with max 1 the result is empty. The cut counts bytes, not letters.
    return rec->title.substr(0, std::size_t(max - 1));
}

void Enable(Window w, bool on)
{
    WindowRecord* rec = Find(w);
    if (!rec)
        return;
    rec->enabled = on;
    if (rec->widget)
        rec->widget->setEnabled(on);
}

bool IsEnabled(Window w)
{
    WindowRecord* rec = Find(w);
    // The window's own flag only: a child under a disabled parent still reports enabled, though Qt
    // blocks its input.
    return rec && rec->enabled;
}

Window Parent(Window w)
{
    WindowRecord* rec = Find(w);
    return rec && Find(rec->parent) ? rec->parent : Window{};
}

// Looks at direct children only. When two share an id, the one in the lower slot is found, which
// need not be the older one because slots are reused.
Window ChildById(Window parent, int id)
{
    if (!Find(parent))
        return {};
    for (std::size_t i = 1; i < g_Windows.size(); ++i)
        if (g_Windows[i].live && g_Windows[i].parent == parent && g_Windows[i].id == id)
            return g_Windows[i].handle;
    return {};
}

int WindowId(Window w)
{
    WindowRecord* rec = Find(w);
    return rec ? rec->id : 0;
}

void Focus(Window w)
{
    WindowRecord* rec = Find(w);
    if (!rec || !rec->widget)
        return;
    // Set without waiting for Qt, which delivers the focus event only once the top-level window is
    // active. Focused() thus gives the new answer straight away.
    g_Focus = w;
    rec->widget->setFocus(Qt::OtherFocusReason);
}

Window Focused()
{
    return Find(g_Focus) ? g_Focus : Window{};
}

void BringToFront(Window w)
{
    WindowRecord* rec = Find(w);
    if (!rec || !rec->widget)
        return;
    QWidget* top = rec->widget->window();
    top->raise();
    top->activateWindow();
}

Point ToScreen(Window w, Point client)
{
    WindowRecord* rec = Find(w);
    if (!rec || !rec->widget)
        return client;
    QPoint p = rec->widget->mapToGlobal(QPoint(client.x, client.y));
    return {p.x(), p.y()};
}

Point ToClient(Window w, Point screen)
{
    WindowRecord* rec = Find(w);
    if (!rec || !rec->widget)
        return screen;
    QPoint p = rec->widget->mapFromGlobal(QPoint(screen.x, screen.y));
    return {p.x(), p.y()};
}

Window WindowAt(Point screen)
{
    // Where one of the program's visible windows alone holds the point, its own children
    // answer, which asks the window system nothing: a pointer move over the table would
    // otherwise wait for a round trip to the X server. Only where none or several of them
    // hold it does Qt ask the server which lies on top.
    QPoint at(screen.x, screen.y);
    QWidget* holder = nullptr;
    int holders = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->geometry().contains(at)) {
            holder = top;
            ++holders;
        }
    }
    if (holders == 1) {
        QWidget* child = holder->childAt(holder->mapFromGlobal(at));
        return WindowOfWidget(child ? child : holder);
    }
    return WindowOfWidget(QApplication::widgetAt(at));
}

Point CursorPos()
{
    QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void Capture(Window w)
{
    if (!Find(w))
        return;
    // Taking the capture twice changes nothing; without this test the owner would be sent
    // CaptureLost for its own capture.
    if (g_Capture == w)
        return;
    if (Find(g_Capture))
        LoseCapture();
    g_Capture = w;
    RecordCapture(w);
}

// Giving the capture up by choice posts no CaptureLost; that message is for an owner who loses it
// to another.
void ReleaseCapture()
{
    if (Find(g_Capture))
        RecordCapture({});
    g_Capture = {};
}

Window CaptureOwner() { return Find(g_Capture) ? g_Capture : Window{}; }

// Returns the previous procedure, which a subclass needs to keep so it can pass on, through
// CallProc, the messages it does not handle. A null procedure is refused and changes nothing.
Proc ReplaceProc(Window w, Proc proc)
{
    WindowRecord* rec = Find(w);
    if (!rec || !proc)
        return nullptr;
    Proc old = rec->proc;
    rec->proc = proc;
    return old;
}

std::intptr_t CallProc(Proc proc, const Message& m)
{
    return proc ? proc(m) : 0;
}

std::intptr_t DefaultProc(const Message& m)
{
    WindowRecord* rec = Find(m.window);
    if (!rec)
        return 0;
    switch (m.kind) {
    case Msg::Close:
        Destroy(m.window);
        return 0;
    case Msg::EraseBackground: {
        if (rec->kind != WindowKind::Plain || rec->surface.isNull())
            return 0;
        Brush b = NewBrush(BackgroundOf(*rec));
        Fill(m.dc, ClientRect(m.window), b);
        Delete(b);
        return 1;
    }
    case Msg::Paint: {
        // Starting and finishing the paint empties the invalid region and lets the background be
        // erased. Without it, a window that ignores Paint would stay invalid.
        PaintInfo info = StartPaint(m.window);
        FinishPaint(m.window, info);
        return 0;
    }
    case Msg::KeyUp:
        // A push button clicks on the release of Space, as the native one does.
        if (rec->kind == WindowKind::Button && m.key == KEY_SPACE && rec->enabled)
            PostCommand(rec->parent, rec->id, 0, m.window);
        return 0;
    default:
        return 0;
    }
}

void Invalidate(Window w, const Rect* r, bool erase)
{
    WindowRecord* rec = Find(w);
    if (!rec || rec->surface.isNull())
        return;
    QRect all = rec->surface.rect();
    QRect area = r ? QRect(r->left, r->top, Width(*r), Height(*r)).intersected(all) : all;
    // Tests see the rectangle as it was asked for, before clipping, even when nothing of it lies
    // on the surface.
    if (TestMode())
        rec->invalidated.push_back(r ? *r : Rect{0, 0, all.width(), all.height()});
    if (area.isEmpty())
        return;
    rec->invalid += area;
    // Once asked for, erasing stays asked until StartPaint: a later call with erase false does not
    // cancel it.
    rec->eraseAsked = rec->eraseAsked || erase;
}

void Validate(Window w, Rect r)
{
    WindowRecord* rec = Find(w);
    if (!rec)
        return;
    rec->invalid -= QRect(r.left, r.top, Width(r), Height(r));
    rec->paintValidated = true;
}

void PaintNow(Window w)
{
    WindowRecord* rec = Find(w);
    // A hidden window keeps its invalid region, so the paint is put off and not lost.
    if (!rec || rec->invalid.isEmpty() || !IsShowing(*rec))
        return;
    Message m;
    m.window = w;
    m.kind = Msg::Paint;
    Dispatch(m);
}

PaintInfo StartPaint(Window w)
{
    WindowRecord* rec = Find(w);
    if (!rec || rec->surface.isNull())
        return {};
    PaintInfo info;
    // One rectangle round everything invalid: (0, 0, 10, 10) and (90, 90, 100, 100) together give
    // (0, 0, 100, 100), and the space between is erased and drawn as well.
    QRect area = rec->invalid.boundingRect();
    info.area = {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    info.erase = rec->eraseAsked;
    // Emptied before any program code draws, so an Invalidate made during the erase or the paint
    // counts towards the next Paint.
    rec->invalid = QRegion();
    rec->eraseAsked = false;
    rec->paintValidated = true;
    info.dc = NewSurfaceDc(w);
    SetClip(info.dc, &info.area);
    if (info.erase) {
        Message m;
        m.window = w;
        m.kind = Msg::EraseBackground;
        m.dc = info.dc;
        Send(m);
    }
    return info;
}

// Pairs with StartPaint: queues the painted area for the screen and frees the drawing context. An
// empty area shows nothing, but the context is still freed.
void FinishPaint(Window w, const PaintInfo& info)
{
    ShowDrawn(w, QRect(info.area.left, info.area.top, Width(info.area), Height(info.area)));
    DeleteDc(info.dc);
}

Dc WindowDc(Window w)
{
    return SurfaceOf(w) ? NewSurfaceDc(w) : Dc{};
}

void ReleaseDc(Window w, Dc dc)
{
    WindowRecord* rec = Find(w);
    // What was drawn through the context is not tracked, so the whole surface is shown. The
    // context is freed even if the window has gone in the meantime.
    if (rec && !rec->surface.isNull())
        ShowDrawn(w, rec->surface.rect());
    DeleteDc(dc);
}

}  // namespace plat

namespace plat::qt {

void DestroyAllWindows()
{
    auto& windows = AllWindows();
    // Top-level windows go first and take their trees with them; the second pass picks up children
    // left over. The size is read anew each round because a Destroy handler may open windows and
    // lengthen the list.
    for (std::size_t i = 1; i < windows.size(); ++i)
        if (windows[i].live && windows[i].frame != Frame::Child)
            Destroy(windows[i].handle);
    for (std::size_t i = 1; i < windows.size(); ++i)
        if (windows[i].live)
            Destroy(windows[i].handle);
}

}  // namespace plat::qt
