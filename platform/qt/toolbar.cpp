// The toolbar: a strip drawn by the layer, docked along the bottom edge of its parent and
// exactly TOOLBAR_HEIGHT high, with picture buttons addressed by command id. Setting a state
// replaces every flag, the hidden one too, so a hidden button given a state shows again.
// Button input arrives through the queue like any window's; a press and release on one enabled
// button posts Command(command, 0, toolbar) to the parent. A tooltip asks the parent for its
// text (ToolTipText) each time it is about to show, so the text follows the current state.

#include "platform/toolbar.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/testing.h"
#include "platform/window.h"

#include "platform/qt/internal.h"

#include <QCursor>
#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <string>
#include <vector>

namespace plat {

constexpr int TOOL_INDENT = 4;        // blank pixels before the first button
constexpr int TOOL_PAD = 3;           // pixels round a picture inside its cell
constexpr int TOOL_SEPARATOR_WIDTH = 8;

class ToolbarWidget;

struct ToolbarRecord {
    Window handle, parent;
    std::vector<ToolButton> buttons;
    std::vector<QRect> cells;         // per button, empty while hidden
    QImage pictures;                  // the strip of picture cells (null when missing)
    Size picture;                     // one picture cell
    int pressed = -1;                 // the button held down, -1 none
    bool pressInside = false;         // the pointer is still over it
    ToolbarWidget* widget = nullptr;
};

static ToolbarRecord* FindToolbar(Window tb)
{
    qt::WindowRecord* rec = qt::Find(tb);
    if (!rec || rec->kind != qt::WindowKind::Toolbar)
        return nullptr;
    return static_cast<ToolbarRecord*>(rec->data);
}

static void LayOut(ToolbarRecord& t)
{
    int cellW = t.picture.width + 2 * TOOL_PAD, cellH = t.picture.height + 2 * TOOL_PAD;
    int top = (TOOLBAR_HEIGHT - cellH) / 2;
    int x = TOOL_INDENT;
    t.cells.assign(t.buttons.size(), QRect());
    for (std::size_t i = 0; i < t.buttons.size(); ++i) {
        const ToolButton& b = t.buttons[i];
        if (b.state & TOOL_HIDDEN)
            continue;
        int w = (b.style & TOOL_SEPARATOR) ? TOOL_SEPARATOR_WIDTH : cellW;
        t.cells[i] = QRect(x, top, w, cellH);
        x += w;
    }
}

// The visible button (not a separator) under a point of the strip, -1 none.
static int HitButton(const ToolbarRecord& t, QPoint p)
{
    for (std::size_t i = 0; i < t.buttons.size(); ++i)
        if (!(t.buttons[i].style & TOOL_SEPARATOR) && !t.cells[i].isEmpty() && t.cells[i].contains(p))
            return int(i);
    return -1;
}

static int IndexOfCommand(const ToolbarRecord& t, int command)
{
    if (command == 0)
        return -1;   // separators carry 0
    for (std::size_t i = 0; i < t.buttons.size(); ++i)
        if (t.buttons[i].command == command)
            return int(i);
    return -1;
}

// A disabled picture: grey levels washed out towards the face colour.
constexpr int LIGHT_BACKGROUND = 224;
static int Wash(int grey, int face) { return std::min(255, (grey + face) / 2 + 32); }

static QImage Greyed(const QImage& picture, QColor face)
{
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            int g = qGray(row[x]);
            // The picture's own light background stays the face, so a disabled button
            // shows no pale box round its picture.
            if (g >= LIGHT_BACKGROUND)
                row[x] = face.rgb();
            else
                row[x] = qRgb(Wash(g, face.red()), Wash(g, face.green()), Wash(g, face.blue()));
        }
    }
    return out;
}

static void DrawButton(QPainter& p, const ToolbarRecord& t, int i, const QPalette& pal)
{
    const ToolButton& b = t.buttons[i];
    QRect cell = t.cells[i];
    if (b.style & TOOL_SEPARATOR) {
        int x = cell.left() + cell.width() / 2 - 1;
        p.setPen(pal.color(QPalette::Mid));
        p.drawLine(x, cell.top() + 1, x, cell.bottom() - 1);
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(x + 1, cell.top() + 1, x + 1, cell.bottom() - 1);
        return;
    }
    bool enabled = (b.state & TOOL_ENABLED) != 0;
    bool sunken = (b.state & TOOL_PRESSED) || (t.pressed == i && t.pressInside && enabled);
    if (sunken) {
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(cell.topLeft(), cell.topRight());
        p.drawLine(cell.topLeft(), cell.bottomLeft());
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(cell.bottomLeft(), cell.bottomRight());
        p.drawLine(cell.topRight(), cell.bottomRight());
    }
    if (t.pictures.isNull())
        return;
    QRect source(b.image * t.picture.width, 0, t.picture.width, t.picture.height);
    QImage picture = t.pictures.copy(source);
    if (!enabled)
        picture = Greyed(picture, pal.color(QPalette::Button));
    int shift = sunken ? 1 : 0;
    p.drawImage(cell.left() + TOOL_PAD + shift, cell.top() + TOOL_PAD + shift, picture);
}

class ToolbarWidget : public QWidget {
public:
    ToolbarRecord* record = nullptr;

    explicit ToolbarWidget(QWidget* parent) : QWidget(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Moves with no button held are queued too: a window holding the capture hears the
        // pointer arrive over the strip (as on Windows) and can let the mouse go before the
        // first click on a button.
        setMouseTracking(true);
        if (parent)
            parent->installEventFilter(this);
    }

    // Keeps the strip docked when the parent's client changes size.
    void Dock()
    {
        QWidget* parent = parentWidget();
        if (!parent)
            return;
        setGeometry(0, parent->height() - TOOLBAR_HEIGHT, parent->width(), TOOLBAR_HEIGHT);
        if (record)
            if (qt::WindowRecord* rec = qt::Find(record->handle))
                rec->outer = Rect{0, parent->height() - TOOLBAR_HEIGHT, parent->width(), parent->height()};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == parentWidget() && e->type() == QEvent::Resize)
            Dock();
        return false;
    }

    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::ToolTip)
            return QWidget::event(e);
        // Only queued here: the parent's procedure answers from the loop (AnswerToolTip).
        auto* help = static_cast<QHelpEvent*>(e);
        int i = record ? HitButton(*record, help->pos()) : -1;
        if (i < 0) {
            QToolTip::hideText();
            return true;
        }
        Message m;
        m.window = record->parent;
        m.kind = Msg::ToolTipText;
        m.id = record->buttons[i].command;
        m.source = record->handle;
        m.x = help->pos().x();
        m.y = help->pos().y();
        Post(m);
        return true;
    }

    // Mouse input takes the queue's road, where a capture elsewhere may claim it.
    void mousePressEvent(QMouseEvent* e) override { Mouse(e, Msg::LButtonDown); }
    void mouseReleaseEvent(QMouseEvent* e) override { Mouse(e, Msg::LButtonUp); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { Mouse(e, Msg::LButtonDown); }
    void mouseMoveEvent(QMouseEvent* e) override { Mouse(e, Msg::MouseMove); }

    void Mouse(QMouseEvent* e, Msg kind)
    {
        if (!record || (kind != Msg::MouseMove && e->button() != Qt::LeftButton))
            return;
        qt::QueueMouse(record->handle, kind, e->position().toPoint(), (e->buttons() & Qt::LeftButton) ? MOUSE_LEFT : 0);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPalette& pal = palette();
        p.fillRect(rect(), pal.color(QPalette::Button));
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(0, 0, width() - 1, 0);
        if (!record)
            return;
        for (std::size_t i = 0; i < record->buttons.size(); ++i)
            if (!record->cells[i].isEmpty())
                DrawButton(p, *record, int(i), pal);
    }
};

static void Refresh(ToolbarRecord& t, bool now)
{
    LayOut(t);
    if (!t.widget)
        return;
    if (now)
        t.widget->repaint();
    else
        t.widget->update();
}

static void OnToolbarButtonDown(ToolbarRecord& t, QPoint p)
{
    int i = HitButton(t, p);
    if (i < 0 || !(t.buttons[i].state & TOOL_ENABLED))
        return;
    t.pressed = i;
    t.pressInside = true;
    Refresh(t, false);
}

static void OnToolbarMouseMove(ToolbarRecord& t, QPoint p)
{
    if (t.pressed < 0)
        return;
    bool inside = HitButton(t, p) == t.pressed;
    if (inside != t.pressInside) {
        t.pressInside = inside;
        Refresh(t, false);
    }
}

static void OnToolbarButtonUp(ToolbarRecord& t, QPoint p)
{
    int i = t.pressed;
    t.pressed = -1;
    t.pressInside = false;
    if (i < 0)
        return;
    // The released look is on the screen before the command runs.
    Refresh(t, true);
    if (HitButton(t, p) != i || !(t.buttons[i].state & TOOL_ENABLED))
        return;
    Message m;
    m.window = t.parent;
    m.kind = Msg::Command;
    m.id = t.buttons[i].command;
    m.notify = 0;
    m.source = t.handle;
    Post(m);
}

static std::intptr_t ToolbarProc(const Message& m)
{
    ToolbarRecord* t = FindToolbar(m.window);
    if (!t)
        return 0;
    QPoint p(m.x, m.y);
    switch (m.kind) {
    case Msg::LButtonDown:
    case Msg::LButtonDblClk: OnToolbarButtonDown(*t, p); return 0;
    case Msg::MouseMove: OnToolbarMouseMove(*t, p); return 0;
    case Msg::LButtonUp: OnToolbarButtonUp(*t, p); return 0;
    case Msg::CaptureLost: t->pressed = -1; Refresh(*t, false); return 0;
    default: return DefaultProc(m);
    }
}

static void OnToolbarDestroy(qt::WindowRecord& rec)
{
    auto* t = static_cast<ToolbarRecord*>(rec.data);
    if (t && t->widget)
        t->widget->record = nullptr;
    delete t;
    rec.data = nullptr;
}

Window MakeToolbar(Window parent, int controlId, std::span<const ToolButton> buttons, int pictureResource, Size cell)
{
    qt::WindowRecord* parentRec = qt::Find(parent);
    if (!parentRec || !parentRec->widget)
        return {};
    auto* t = new ToolbarRecord;
    t->parent = parent;
    t->buttons.assign(buttons.begin(), buttons.end());
    t->picture = cell.width > 0 && cell.height > 0 ? cell : Size{40, 16};
    Bitmap strip = LoadResourceBitmap(pictureResource);
    if (const QImage* image = qt::ImageOf(strip))
        t->pictures = image->convertToFormat(QImage::Format_RGB32);
    Delete(strip);
    LayOut(*t);

    auto* widget = new ToolbarWidget(parentRec->widget);
    widget->record = t;
    t->widget = widget;
    Window tb = qt::RegisterWindow(widget, qt::WindowKind::Toolbar, parent, controlId, &ToolbarProc);
    qt::WindowRecord* rec = qt::Find(tb);
    if (!rec) {
        delete widget;
        delete t;
        return {};
    }
    t->handle = tb;
    rec->data = t;
    rec->onDestroy = &OnToolbarDestroy;
    rec->frame = Frame::Child;
    rec->visible = true;
    widget->Dock();
    widget->show();
    return tb;
}

void HideToolButton(Window tb, int command, bool hide)
{
    ToolbarRecord* t = FindToolbar(tb);
    int i = t ? IndexOfCommand(*t, command) : -1;
    if (i < 0)
        return;
    std::uint8_t& state = t->buttons[i].state;
    state = hide ? std::uint8_t(state | TOOL_HIDDEN) : std::uint8_t(state & ~TOOL_HIDDEN);
    Refresh(*t, false);
}

void SetToolButtonState(Window tb, int command, std::uint8_t state)
{
    ToolbarRecord* t = FindToolbar(tb);
    int i = t ? IndexOfCommand(*t, command) : -1;
    if (i < 0)
        return;
    t->buttons[i].state = state;
    Refresh(*t, false);
}

std::uint8_t ToolButtonState(Window tb, int command)
{
    ToolbarRecord* t = FindToolbar(tb);
    int i = t ? IndexOfCommand(*t, command) : -1;
    return i < 0 ? 0 : t->buttons[i].state;
}

bool IsToolButtonHidden(Window tb, int command)
{
    ToolbarRecord* t = FindToolbar(tb);
    int i = t ? IndexOfCommand(*t, command) : -1;
    return i >= 0 && (t->buttons[i].state & TOOL_HIDDEN);
}

// A test's ToolTip call waits for the answer here instead of showing it.
static bool s_catchTip = false;
static std::string s_caughtTip;

void AnswerToolTip(const Message& request, Bytes text)
{
    if (s_catchTip) {
        s_caughtTip = std::string(text);
        return;
    }
    ToolbarRecord* t = FindToolbar(request.source);
    if (!t || !t->widget)
        return;
    int i = IndexOfCommand(*t, request.id);
    if (i < 0 || t->cells[i].isEmpty() || text.empty())
        return;
    // The answer comes from the queue: show it only if the pointer is still on that button.
    QPoint global = QCursor::pos();
    if (HitButton(*t, t->widget->mapFromGlobal(global)) != i && !qt::TestMode())
        return;
    QToolTip::showText(global, qt::ToQString(text), t->widget, t->cells[i]);
}

}  // namespace plat

namespace plat::test {

void ClickTool(Window toolbar, int command)
{
    ToolbarRecord* t = FindToolbar(toolbar);
    int i = t ? IndexOfCommand(*t, command) : -1;
    if (i < 0 || t->cells[i].isEmpty())
        return;
    QPoint centre = t->cells[i].center();
    qt::QueueMouse(toolbar, Msg::LButtonDown, centre, MOUSE_LEFT);
    qt::QueueMouse(toolbar, Msg::LButtonUp, centre, 0);
}

std::string ToolTip(Window toolbar, int command)
{
    ToolbarRecord* t = FindToolbar(toolbar);
    int i = t ? IndexOfCommand(*t, command) : -1;
    if (i < 0 || t->cells[i].isEmpty())
        return {};
    Message m;
    m.window = t->parent;
    m.kind = Msg::ToolTipText;
    m.id = command;
    m.source = toolbar;
    s_catchTip = true;
    s_caughtTip.clear();
    Send(m);
    s_catchTip = false;
    return s_caughtTip;
}

}  // namespace plat::test
