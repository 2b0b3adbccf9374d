#include "app/help/help_window.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>

#include "app/help/help_install.h"
#include "widgets/dialogs.h"
#include "widgets/window_keys.h"

namespace strivola::app {

namespace {

// The anchor a heading gets where the guide is published as Markdown:
// lower case, blanks as hyphens, punctuation dropped, repeats numbered.
// Links written for that reader then work here too.
QString HeadingAnchor(const QString& heading, QHash<QString, int>& seen)
{
    QString anchor;
    for (const QChar c : heading.trimmed()) {
        if (c.isLetterOrNumber())
            anchor += c.toLower();
        else if (c == ' ')
            anchor += '-';
        else if (c == '-' || c == '_')
            anchor += c;
    }
    const int repeat = seen[anchor]++;
    return repeat == 0 ? anchor : anchor + '-' + QString::number(repeat);
}

QUrl UrlOf(const QString& path)
{
    if (path.startsWith(":/"))
        return QUrl("qrc" + path);
    return QUrl::fromLocalFile(path);
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner, widgets::Dialogs& dialogs)
    : QMainWindow(owner, Qt::Window), dialogs_(dialogs)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title());
    resize(820, 640);

    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(false);  // followed below, so that none leaves for the desktop unasked
    browser_->document()->setUndoRedoEnabled(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::prepareLoaded);
    setCentralWidget(browser_);
    // A label rather than a passing message: a screen reader reads it, and
    // it stays until there is something else to say.
    status_ = new QLabel(this);
    status_->setObjectName("helpStatus");
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->hide();

    widgets::WindowKeys keys;
    keys.help = [this] {
        raise();
        activateWindow();
    };
    keys.escapeCloses = true;
    widgets::InstallWindowKeys(*this, keys);
}

void HelpWindow::setStatus(const QString& text)
{
    status_->setText(text);
    status_->setAccessibleName(text);
    statusBar()->setVisible(!text.isEmpty());
}

QString HelpWindow::status() const
{
    return statusBar()->isVisible() ? status_->text() : QString();
}

QString HelpWindow::notOpenedText(const QString& fileName, bool guideInstead)
{
    const QString why = tr("Файл «%1» не открыт: нет программы, которая открывает его, или она "
                           "не запустилась.")
                            .arg(fileName);
    return guideInstead ? tr("%1 Вместо него показано это руководство.").arg(why) : why;
}

bool HelpWindow::load(const QString& path)
{
    // Only a plain file: opening a FIFO would wait for a writer for ever.
    QFile guide(path);
    if (!QFileInfo(path).isFile() || !guide.open(QIODevice::ReadOnly) || guide.size() == 0)
        return false;
    browser_->setSource(UrlOf(path), QTextDocument::MarkdownResource);
    return !browser_->document()->isEmpty();
}

// Runs after every load of the guide, a link within it included.
void HelpWindow::prepareLoaded(const QUrl& source)
{
    QTextDocument* doc = browser_->document();
    doc->setDocumentMargin(12);
    QHash<QString, int> seen;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || block.length() <= 1)
            continue;
        QTextCharFormat name;
        name.setAnchor(true);
        name.setAnchorNames({HeadingAnchor(block.text(), seen)});
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(name);
    }
    // The browser reads the document anew even for a link within it, and
    // looks for the anchor before the headings have their names again.
    const QString fragment = source.fragment();
    if (!fragment.isEmpty())
        browser_->scrollToAnchor(fragment);
}

void HelpWindow::follow(const QUrl& link)
{
    const QUrl source = browser_->source();
    const QUrl target = source.resolved(link);
    if (target.adjusted(QUrl::RemoveFragment) == source.adjusted(QUrl::RemoveFragment)) {
        browser_->setSource(target);  // kept in the history: Alt+Left comes back
        return;
    }
    if (target.isLocalFile()) {
        if (!dialogs_.openWithDesktop(target.toLocalFile()))
            setStatus(notOpenedText(target.fileName(), false));
        return;
    }
    // A relative link out of the compiled-in guide ("../copyright") names one
    // of the documentation files beside the guide: installed, or in the
    // source tree of a program run from its build tree, as the About box
    // names them. The desktop is handed files only; the guide links to
    // nothing else.
    if (target.scheme() == "qrc" && !target.fileName().isEmpty() &&
        !dialogs_.openWithDesktop(DocumentationFile(target.fileName())))
        setStatus(notOpenedText(target.fileName(), false));
}

void HelpWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    // Over the middle of the main window at first, but whole on the screen.
    QWidget* owner = parentWidget();
    QRect frame = frameGeometry();
    if (owner)
        frame.moveCenter(owner->frameGeometry().center());
    if (const QScreen* s = screen()) {
        const QRect room = s->availableGeometry();
        frame.moveLeft(std::clamp(frame.left(), room.left(),
                                  std::max(room.left(), room.right() - frame.width() + 1)));
        frame.moveTop(std::clamp(frame.top(), room.top(),
                                 std::max(room.top(), room.bottom() - frame.height() + 1)));
    }
    move(frame.topLeft());
}

}  // namespace strivola::app
