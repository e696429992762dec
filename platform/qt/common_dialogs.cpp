// Message boxes, the colour chooser, the print dialog and the save-file dialog. Each is shown application-modal with
// show() while the layer's nested loop runs (never exec(), whose own loop would starve the
// queue), so timers and posted messages keep being handled while it is up; the owner is
// disabled meanwhile. In test mode the same widgets are shown and the scripted answers of
// testing.h press their buttons from the queue; every box is recorded, and an unscripted one
// fails the test and ends with its cancel answer.

#include "platform/common_dialogs.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/window.h"

#include "platform/qt/internal.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

namespace plat {

// ---- test scripts and records

static std::vector<test::BoxScript> s_boxScripts;
static std::vector<bool> s_boxScriptUsed;
static std::vector<test::BoxRecord> s_boxes;
static std::optional<std::optional<Colour>> s_colourScript;   // outer empty: not scripted
static std::optional<test::PrinterScript> s_printerScript;
static std::vector<std::optional<std::string>> s_saveFileScripts;
static std::vector<std::string> s_saveFileProposals;

static void ResetCommonDialogs()
{
    s_boxScripts.clear();
    s_boxScriptUsed.clear();
    s_boxes.clear();
    s_colourScript.reset();
    s_printerScript.reset();
    s_saveFileScripts.clear();
    s_saveFileProposals.clear();
}

// Registered on first use: the hook list lives in another file, so no static initialiser here.
static void HookReset()
{
    static bool hooked = false;
    if (!hooked)
        qt::AddResetHook(&ResetCommonDialogs);
    hooked = true;
}

// ---- running a modal widget

// Whether a handle is still live, without counting a stale use: the owner of a modal may be
// destroyed while it is up, which is no fault of the caller.
static bool StillAlive(Window w)
{
    auto& all = qt::AllWindows();
    std::uint32_t i = qt::HandleIndex(w.id);
    return w.id != 0 && i < all.size() && all[i].live && all[i].generation == qt::HandleGeneration(w.id);
}

// Wakes the nested loop after a Qt signal changed a modal's state: the loop checks its flag
// after every message it handles.
static void WakeLoop(std::intptr_t) {}

// Shows w application-modal over the disabled owner and runs the nested loop until done.
// False when the quit message ended the loop (it stays pending for the outer loop).
static bool RunModal(QWidget* w, Window owner, const bool& done)
{
    // A press held in a window ends here: its owner hears of it (CaptureLost).
    qt::LoseCapture();
    bool ownerWasEnabled = IsEnabled(owner);
    if (ownerWasEnabled)
        Enable(owner, false);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    bool ended = qt::RunNestedLoop(done);
    w->hide();
    if (ownerWasEnabled && StillAlive(owner))
        Enable(owner, true);
    return ended;
}

static void NoteModalInPaint(const char* what, Bytes text)
{
    if (qt::InPaint())
        qt::NoteFault(std::string("a modal ") + what + " was opened during a paint: " + std::string(text));
}

// ---- message boxes

static BoxAnswer EscapeAnswer(BoxStyle style)
{
    return style.buttons == BoxStyle::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
}

// The answer of the first unused script whose text the box's text contains.
static std::optional<test::BoxScript> TakeBoxScript(Bytes text)
{
    for (std::size_t i = 0; i < s_boxScripts.size(); ++i) {
        if (s_boxScriptUsed[i] || text.find(s_boxScripts[i].text) == Bytes::npos)
            continue;
        s_boxScriptUsed[i] = true;
        return s_boxScripts[i];
    }
    return std::nullopt;
}

// The modals running now: a scripted answer queued for one that has ended does nothing.
static std::vector<const void*> s_running;

static bool IsRunning(const void* run)
{
    for (const void* r : s_running)
        if (r == run)
            return true;
    return false;
}

struct BoxRun {
    QMessageBox* box = nullptr;
    std::vector<std::pair<QAbstractButton*, BoxAnswer>> buttons;
    BoxAnswer scripted = BoxAnswer::Ok;
    int afterMs = 0;
};

// Runs from the queue under the box: lets the scripted time pass, then presses the button.
static void PressScriptedButton(std::intptr_t arg)
{
    BoxRun* run = reinterpret_cast<BoxRun*>(arg);
    if (!IsRunning(run))
        return;
    if (run->afterMs > 0)
        test::Advance(run->afterMs);
    if (!IsRunning(run))
        return;
    for (auto& [button, answer] : run->buttons)
        if (answer == run->scripted)
            button->click();
}

BoxAnswer AskUser(Window owner, Bytes text, Bytes caption, BoxStyle style)
{
    HookReset();
    NoteModalInPaint("message box", text);
    QMessageBox::Icon icon = style.icon == BoxStyle::Exclamation ? QMessageBox::Warning
                           : style.icon == BoxStyle::Question    ? QMessageBox::Question
                                                                  : QMessageBox::NoIcon;
    QPointer<QMessageBox> box = new QMessageBox(icon, qt::ToQString(caption), qt::ToQString(text));
    BoxRun run;
    run.box = box;
    if (style.buttons == BoxStyle::YesNo) {
        run.buttons.push_back({box->addButton(QStringLiteral("&Yes"), QMessageBox::YesRole), BoxAnswer::Yes});
        run.buttons.push_back({box->addButton(QStringLiteral("&No"), QMessageBox::NoRole), BoxAnswer::No});
        box->setEscapeButton(run.buttons[1].first);
    } else {
        run.buttons.push_back({box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole), BoxAnswer::Ok});
        box->setEscapeButton(run.buttons[0].first);
    }
    box->setDefaultButton(static_cast<QPushButton*>(run.buttons[0].first));

    bool done = false;
    BoxAnswer answer = EscapeAnswer(style);
    QObject::connect(box.data(), &QMessageBox::finished, [&](int) {
        for (auto& [button, a] : run.buttons)
            if (box->clickedButton() == button)
                answer = a;
        done = true;
        PostCall(&WakeLoop, 0);
    });

    if (qt::TestMode()) {
        std::optional<test::BoxScript> script = TakeBoxScript(text);
        if (!script)
            qt::NoteFault("an unscripted message box: " + std::string(text));
        run.scripted = script ? script->answer : EscapeAnswer(style);
        run.afterMs = script ? script->afterMs : 0;
        PostCall(&PressScriptedButton, reinterpret_cast<std::intptr_t>(&run));
    }
    s_running.push_back(&run);
    if (!RunModal(box, owner, done))
        answer = BoxAnswer::Cancel;
    std::erase(s_running, &run);
    delete box.data();
    if (qt::TestMode())
        s_boxes.push_back({std::string(text), std::string(caption), style, owner, answer});
    return answer;
}

// ---- the colour chooser

// Windows lists the 16 custom colours row by row, 8 to a row; Qt fills them column by column,
// 2 to a column.
static int QtCustomIndex(int windowsIndex)
{
    return (windowsIndex % 8) * 2 + windowsIndex / 8;
}

struct ColourRun {
    QColorDialog* dialog = nullptr;
    std::optional<Colour> scripted;
};

static void AnswerColourDialog(std::intptr_t arg)
{
    ColourRun* run = reinterpret_cast<ColourRun*>(arg);
    if (!IsRunning(run))
        return;
    if (run->scripted) {
        run->dialog->setCurrentColor(QColor(run->scripted->r, run->scripted->g, run->scripted->b));
        run->dialog->accept();
    } else {
        run->dialog->reject();
    }
}

std::optional<Colour> PickColour(Window owner, Colour initial, std::array<Colour, 16>& custom)
{
    HookReset();
    NoteModalInPaint("colour chooser", {});
    for (int w = 0; w < 16; ++w)
        QColorDialog::setCustomColor(QtCustomIndex(w), QColor(custom[w].r, custom[w].g, custom[w].b));
    QPointer<QColorDialog> dialog = new QColorDialog(QColor(initial.r, initial.g, initial.b));
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->setWindowTitle(QStringLiteral("Color"));

    bool done = false;
    std::optional<Colour> chosen;
    QObject::connect(dialog.data(), &QDialog::finished, [&](int result) {
        if (result == QDialog::Accepted) {
            QRgb c = dialog->selectedColor().rgb();
            chosen = Rgb(qRed(c), qGreen(c), qBlue(c));
        }
        done = true;
        PostCall(&WakeLoop, 0);
    });

    ColourRun run;
    run.dialog = dialog;
    if (qt::TestMode()) {
        if (!s_colourScript)
            qt::NoteFault("an unscripted colour chooser");
        run.scripted = s_colourScript ? *s_colourScript : std::nullopt;
        s_colourScript.reset();
        PostCall(&AnswerColourDialog, reinterpret_cast<std::intptr_t>(&run));
    }
    s_running.push_back(&run);
    if (!RunModal(dialog, owner, done))
        chosen.reset();
    std::erase(s_running, &run);
    delete dialog.data();
    for (int w = 0; w < 16; ++w) {
        QRgb c = QColorDialog::customColor(QtCustomIndex(w)).rgb();
        custom[w] = Rgb(qRed(c), qGreen(c), qBlue(c));
    }
    return chosen;
}

// ---- printers

struct PrinterRecord {
    bool live = false;
    std::uint32_t generation = 1;
    std::unique_ptr<QPrinter> printer;   // null for a test printer of page images
    int pageWidth = 0, pageHeight = 0;   // a test printer's page size
    Dc dc;
};
static std::vector<PrinterRecord> s_printers;

static PrinterRecord* FindPrinter(Printer p)
{
    std::uint32_t index = qt::HandleIndex(p.id);
    if (p.id == 0 || index >= s_printers.size())
        return nullptr;
    PrinterRecord& rec = s_printers[index];
    if (!rec.live || rec.generation != qt::HandleGeneration(p.id)) {
        qt::NoteStaleUse();
        return nullptr;
    }
    return &rec;
}

static Printer AddPrinter(std::unique_ptr<QPrinter> printer, int width, int height)
{
    std::size_t index = 1;   // slot 0 is never used, so no handle is 0
    while (index < s_printers.size() && s_printers[index].live)
        ++index;
    if (index >= s_printers.size())
        s_printers.resize(index + 1);
    PrinterRecord& rec = s_printers[index];
    rec.live = true;
    rec.printer = std::move(printer);
    rec.pageWidth = width;
    rec.pageHeight = height;
    rec.dc = {};
    return Printer{qt::MakeHandleId(std::uint32_t(index), rec.generation)};
}

// One page, one copy: the program prints one picture of the window.
static std::unique_ptr<QPrinter> NewPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setFromTo(1, 1);
    printer->setCopyCount(1);
    return printer;
}

static Printer ScriptedPrinter()
{
    if (!s_printerScript)
        qt::NoteFault("an unscripted print dialog");
    test::PrinterScript script = s_printerScript ? *s_printerScript : test::PrinterScript{};
    s_printerScript.reset();
    if (script.kind == test::PrinterScript::Image)
        return AddPrinter(nullptr, script.width, script.height);
    if (script.kind != test::PrinterScript::Pdf)
        return {};
    std::unique_ptr<QPrinter> printer = NewPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(script.path));
    return AddPrinter(std::move(printer), 0, 0);
}

Printer PickPrinter(Window owner)
{
    HookReset();
    NoteModalInPaint("print dialog", {});
    if (qt::TestMode())
        return ScriptedPrinter();
    std::unique_ptr<QPrinter> printer = NewPrinter();
    QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get());
    dialog->setMinMax(1, 1);
    bool done = false, accepted = false;
    QObject::connect(dialog.data(), &QDialog::finished, [&](int result) {
        accepted = result == QDialog::Accepted;
        done = true;
        PostCall(&WakeLoop, 0);
    });
    if (!RunModal(dialog, owner, done))
        accepted = false;
    delete dialog.data();
    if (!accepted)
        return {};
    return AddPrinter(std::move(printer), 0, 0);
}

Dc PrinterDc(Printer p)
{
    PrinterRecord* rec = FindPrinter(p);
    if (!rec)
        return {};
    if (rec->dc.id == 0)
        rec->dc = rec->printer ? qt::NewDeviceDc(rec->printer.get()) : qt::NewImagePageDc(rec->pageWidth, rec->pageHeight);
    return rec->dc;
}

void ClosePrinter(Printer p)
{
    PrinterRecord* rec = FindPrinter(p);
    if (!rec)
        return;
    // The Dc draws on the printer: it goes first.
    if (rec->dc.id != 0)
        DeleteDc(rec->dc);
    rec->dc = {};
    rec->printer.reset();
    rec->live = false;
    rec->generation = qt::NextGeneration(rec->generation);
}

// ---- the save-file dialog

// The path the dialog opens on: the proposal's folder inside the working folder (the working
// folder itself when that folder does not exist) and its file name.
static QString ProposedPath(Bytes proposed)
{
    std::size_t cut = proposed.find_last_of("\\/");
    Bytes name = cut == Bytes::npos ? proposed : proposed.substr(cut + 1);
    if (auto resolved = Resolve(proposed, Intent::Create))
        return QString::fromStdString(resolved->string());
    return QString::fromStdString(WorkingFolder().string()) + QLatin1Char('/') + qt::ToQString(name);
}

struct SaveFileRun {
    QFileDialog* dialog = nullptr;
    std::optional<std::string> scripted;
};

static void AnswerSaveFileDialog(std::intptr_t arg)
{
    SaveFileRun* run = reinterpret_cast<SaveFileRun*>(arg);
    if (!IsRunning(run))
        return;
    // done() rather than accept(): the answer is taken as given, with no check of its own.
    static_cast<QDialog*>(run->dialog)->done(run->scripted ? QDialog::Accepted : QDialog::Rejected);
}

// One showing of the dialog on start; the chosen path, or nothing when cancelled.
static std::optional<std::string> RunSaveFileDialog(Window owner, const QString& start, Bytes caption)
{
    QPointer<QFileDialog> dialog = new QFileDialog(nullptr, qt::ToQString(caption));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters({QStringLiteral("LIN files (*.lin)"), QStringLiteral("All files (*)")});
    dialog->setDefaultSuffix(QStringLiteral("lin"));
    // Qt's own question would run a loop of its own (exec); PickSaveFile asks with AskUser.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->selectFile(start);

    bool done = false;
    std::optional<std::string> chosen;
    QObject::connect(dialog.data(), &QDialog::finished, [&](int result) {
        if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            chosen = dialog->selectedFiles().first().toStdString();
        done = true;
        PostCall(&WakeLoop, 0);
    });

    SaveFileRun run;
    run.dialog = dialog;
    if (qt::TestMode()) {
        s_saveFileProposals.push_back(start.toStdString());
        if (s_saveFileScripts.empty())
            qt::NoteFault("an unscripted save-file dialog");
        else {
            run.scripted = s_saveFileScripts.front();
            s_saveFileScripts.erase(s_saveFileScripts.begin());
        }
        PostCall(&AnswerSaveFileDialog, reinterpret_cast<std::intptr_t>(&run));
    }
    s_running.push_back(&run);
    if (!RunModal(dialog, owner, done))
        chosen.reset();
    std::erase(s_running, &run);
    delete dialog.data();
    // Scripted answers are taken as given, so a test names exactly the file it checks.
    if (qt::TestMode())
        chosen = run.scripted;
    return chosen;
}

std::optional<std::string> PickSaveFile(Window owner, Bytes proposed, Bytes caption)
{
    HookReset();
    NoteModalInPaint("save-file dialog", proposed);
    QString start = ProposedPath(proposed);
    for (;;) {
        std::optional<std::string> chosen = RunSaveFileDialog(owner, start, caption);
        std::error_code ec;
        if (!chosen || !std::filesystem::exists(std::filesystem::path(*chosen), ec))
            return chosen;
        std::string name = std::filesystem::path(*chosen).filename().string();
        std::string question = qt::FromQString(QString::fromStdString(name), CurrentCodePage()) +
                               " already exists.\nDo you want to replace it?";
        if (AskUser(owner, question, caption, {BoxStyle::YesNo, BoxStyle::Exclamation}) == BoxAnswer::Yes)
            return chosen;
        start = QString::fromStdString(*chosen);
    }
}

}  // namespace plat

namespace plat::test {

void AnswerBoxes(const std::vector<BoxScript>& answers)
{
    HookReset();
    for (const BoxScript& s : answers) {
        s_boxScripts.push_back(s);
        s_boxScriptUsed.push_back(false);
    }
}

std::vector<BoxRecord> Boxes() { return s_boxes; }

void AnswerColour(std::optional<Colour> colour)
{
    HookReset();
    s_colourScript = colour;
}

PrinterScript ToPdf(const std::string& path) { return {PrinterScript::Pdf, path, 0, 0}; }
PrinterScript ToImage(int width, int height) { return {PrinterScript::Image, {}, width, height}; }

void AnswerPrinter(const PrinterScript& answer)
{
    HookReset();
    s_printerScript = answer;
}

void AnswerSaveFile(const std::vector<std::optional<std::string>>& answers)
{
    HookReset();
    for (const auto& a : answers)
        s_saveFileScripts.push_back(a);
}

std::vector<std::string> SaveFileProposals() { return s_saveFileProposals; }

}  // namespace plat::test
