// Opening web addresses and files with the desktop's handlers, and the help window. Addresses
// and paths come from documents, so both are checked strictly first: only http and https
// addresses with a host, only plain files below the working folder of the kinds a lesson
// shows (documents, pictures, sounds, videos). Nothing is ever run through a shell or a
// command string; Qt's opener gets the address or file as one argument.

#include "platform/shell.h"

#include "platform/files.h"
#include "platform/sound.h"

#include "platform/qt/internal.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace plat {

// ---- web addresses

// The address as a strict URL, or an invalid one when it is refused: blank, any control
// character or blank inside, a scheme other than http or https, no host, or user details
// (which only serve to disguise the host), even empty ones ("http://@host").
static QUrl CheckedWebAddress(Bytes address)
{
    QString text = qt::ToQString(address);
    if (text.trimmed().isEmpty())
        return {};
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || c.isSpace())
            return {};
    }
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {};
    if (url.host().isEmpty() || !url.userInfo().isEmpty())
        return {};
    // QUrl drops an empty user part, so the '@' is looked for in the authority as written.
    qsizetype start = text.indexOf(QLatin1String("//")) + 2;
    qsizetype end = start;
    while (end < text.size() && text[end] != u'/' && text[end] != u'?' && text[end] != u'#')
        ++end;
    if (text.mid(start, end - start).contains(u'@'))
        return {};
    return url;
}

bool OpenWebAddress(Bytes address)
{
    QUrl url = CheckedWebAddress(address);
    if (!url.isValid())
        return false;
    if (qt::TestMode()) {
        qt::RecordCall("web", url.toString(QUrl::FullyEncoded).toStdString());
        return true;
    }
    return QDesktopServices::openUrl(url);
}

// ---- files

// The kinds of file a lesson may hand to the desktop, by extension: documents, pictures,
// sounds and videos. Anything else (scripts, programs, archives, web pages, launchers) the
// desktop might run or render as a program, so it is refused whatever its permissions.
static const char* const DESKTOP_KINDS[] = {
    ".TXT", ".PDF", ".RTF", ".DOC", ".DOCX", ".ODT",                       // documents
    ".BMP", ".GIF", ".JPG", ".JPEG", ".PNG", ".TIF", ".TIFF",                // pictures
    ".WAV", ".MP3", ".MID", ".MIDI", ".OGG", ".WMA", ".FLAC",                // sounds
    ".MPG", ".MPEG", ".AVI", ".MP4", ".WMV", ".MOV", ".MKV", ".WEBM",       // videos
};

static bool IsDesktopKind(const std::filesystem::path& file)
{
    std::string ext = file.extension().string();
    for (char& c : ext)
        c = char(AsciiUpper(static_cast<unsigned char>(c)));
    for (const char* kind : DESKTOP_KINDS)
        if (ext == kind)
            return true;
    return false;
}

// A file may be handed to the desktop only when it is a regular file below the working folder,
// of one of the kinds above, and carries no execute bit (the desktop's opener runs those).
static std::optional<std::filesystem::path> CheckedDesktopFile(Bytes path, bool tell)
{
    std::optional<std::filesystem::path> resolved = Resolve(path, Intent::Read);
    if (!resolved)
        return std::nullopt;
    std::error_code ec;
    std::filesystem::file_status st = std::filesystem::status(*resolved, ec);
    if (ec || !std::filesystem::is_regular_file(st))
        return std::nullopt;
    using std::filesystem::perms;
    bool executable = (st.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
    if (executable || !IsDesktopKind(*resolved)) {
        if (tell)
            std::fprintf(stderr, "Tenace: the file \"%s\" is not opened: only documents, pictures, sounds and videos "
                                 "without an execute bit are handed to the desktop.\n", resolved->c_str());
        return std::nullopt;
    }
    return resolved;
}

bool MayOpenWithDesktop(Bytes path)
{
    return CheckedDesktopFile(path, false).has_value();
}

bool OpenWithDesktop(Bytes path)
{
    std::optional<std::filesystem::path> file = CheckedDesktopFile(path, true);
    if (!file)
        return false;
    if (qt::TestMode()) {
        qt::RecordCall("open file", file->string());
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file->string())));
}

// ---- help

// The layer's one help window: read-only pages of one help folder; links lead to pages of
// that folder only.
static QPointer<QTextBrowser> s_helpWindow;
static QString s_helpFolder;   // the canonical folder the shown pages come from

// "NAME.hlp" (one path component, any case) names the folder help/NAME; the page is
// CONTEXT.html for a context, else index.html. Empty when the name or the page is refused.
static std::optional<std::filesystem::path> HelpPage(Bytes helpFile, HelpKind kind, int context)
{
    std::string name(helpFile);
    if (name.size() < 5 || name.find('\\') != std::string::npos || name.find('/') != std::string::npos)
        return std::nullopt;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext)
        c = char(AsciiUpper(static_cast<unsigned char>(c)));
    if (ext != ".HLP")
        return std::nullopt;
    std::string folder = "help\\" + name.substr(0, name.size() - 4) + "\\";
    if (kind == HelpKind::Context) {
        std::optional<std::filesystem::path> page = Resolve(folder + std::to_string(context) + ".html", Intent::Read);
        if (page)
            return page;
    }
    return Resolve(folder + "index.html", Intent::Read);
}

// A link inside the help window: followed when it names a page of the same folder.
static void FollowHelpLink(const QUrl& link)
{
    if (!s_helpWindow)
        return;
    QUrl target = s_helpWindow->source().resolved(link);
    if (!target.isLocalFile())
        return;
    QFileInfo info(target.toLocalFile());
    if (!info.isFile() || info.canonicalPath() != s_helpFolder)
        return;
    s_helpWindow->setSource(QUrl::fromLocalFile(info.canonicalFilePath()));
}

static void ShowHelpPage(const std::filesystem::path& page)
{
    if (!s_helpWindow) {
        s_helpWindow = new QTextBrowser();
        s_helpWindow->setAttribute(Qt::WA_DeleteOnClose);
        s_helpWindow->setOpenLinks(false);
        s_helpWindow->setOpenExternalLinks(false);
        s_helpWindow->resize(560, 480);
        s_helpWindow->setWindowTitle(QStringLiteral("Help"));
        QObject::connect(s_helpWindow.data(), &QTextBrowser::anchorClicked, &FollowHelpLink);
    }
    QFileInfo info(QString::fromStdString(page.string()));
    s_helpFolder = info.canonicalPath();
    s_helpWindow->setSource(QUrl::fromLocalFile(info.canonicalFilePath()));
    s_helpWindow->show();
    s_helpWindow->raise();
}

void ShowHelp(Window owner, Bytes helpFile, HelpKind kind, int context)
{
    // The toolbar's Help and the quit at shutdown address a window that never exists.
    if (!IsAlive(owner))
        return;
    if (kind == HelpKind::Quit) {
        if (qt::TestMode())
            qt::RecordCall("help", std::string(helpFile) + " quit");
        else if (s_helpWindow)
            s_helpWindow->close();
        return;
    }
    std::optional<std::filesystem::path> page = HelpPage(helpFile, kind, context);
    if (qt::TestMode()) {
        std::string where = kind == HelpKind::Index ? std::string("index") : std::to_string(context);
        qt::RecordCall("help", std::string(helpFile) + " " + where);
    }
    if (!page) {
        Beep();
        return;
    }
    if (!qt::TestMode())
        ShowHelpPage(*page);
}

}  // namespace plat
