#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// The English catalogue against the sources: every text the program shows
// has a finished English translation that keeps the source's placeholders.
namespace {

// What is wrong with the messages of a .ts, one line per fault.
QStringList Faults(const QByteArray& ts)
{
    QStringList faults;
    QXmlStreamReader xml(ts);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const QString type = xml.attributes().value("type").toString();
            const QString text = xml.readElementText();
            if (type == "obsolete" || type == "vanished")
                continue;
            const QString where = context + ": " + source.left(60);
            if (type == "unfinished")
                faults << "unfinished: " + where;
            else if (text.isEmpty())
                faults << "empty: " + where;
            static const QRegularExpression placeholder("%\\d+");
            QSet<QString> wanted;
            for (const auto& m : placeholder.globalMatch(source))
                wanted << m.captured();
            for (const QString& p : wanted) {
                if (!text.contains(QRegularExpression(p + "(?!\\d)")))
                    faults << "drops " + p + ": " + where;
            }
        }
    }
    if (xml.hasError())
        faults << "not XML: " + xml.errorString();
    return faults;
}

QByteArray Ts(const QString& messages)
{
    return ("<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\" "
            "language=\"en\" sourcelanguage=\"ru\"><context><name>Ctx</name>" +
            messages + "</context></TS>")
        .toUtf8();
}

struct FaultCase {
    std::string name;
    QString messages;
    QString fault;  // the start of the one fault found; empty: none
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class CatalogueCheck : public testing::TestWithParam<FaultCase> {};

// The checker itself, on small catalogues with one fault each.
TEST_P(CatalogueCheck, FindsTheFault)
{
    const QStringList faults = Faults(Ts(GetParam().messages));
    if (GetParam().fault.isEmpty()) {
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    } else {
        ASSERT_EQ(faults.size(), 1) << faults.join('\n').toStdString();
        EXPECT_TRUE(faults[0].startsWith(GetParam().fault)) << faults[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, CatalogueCheck,
    testing::Values(
        FaultCase{"Finished",
                  "<message><source>Длина</source><translation>Long jump</translation>"
                  "</message>",
                  ""},
        FaultCase{"Unfinished",
                  "<message><source>Длина</source><translation type=\"unfinished\">Long "
                  "jump</translation></message>",
                  "unfinished: Ctx: Длина"},
        FaultCase{"Empty", "<message><source>Длина</source><translation></translation></message>",
                  "empty: Ctx: Длина"},
        FaultCase{"Obsolete",
                  "<message><source>Старое</source><translation "
                  "type=\"vanished\"></translation></message>",
                  ""},
        FaultCase{"DropsPlaceholder",
                  "<message><source>%1 (муж.)</source><translation>(men)</translation></message>",
                  "drops %1"},
        FaultCase{"DropsTheSecond",
                  "<message><source>от %1 до %2</source><translation>from %1 to "
                  "%1</translation></message>",
                  "drops %2"},
        FaultCase{"TenIsNotOne",
                  "<message><source>%1</source><translation>%10</translation></message>",
                  "drops %1"},
        FaultCase{"ReorderedIsFine",
                  "<message><source>%1 из %2</source><translation>%2: %1</translation></message>",
                  ""}),
    [](const auto& info) { return info.param.name; });

// The catalogue in the tree, refreshed from the sources as the build's
// translations target does.
QByteArray RefreshedCatalogue()
{
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString copy = dir.filePath("strivola_en.ts");
    EXPECT_TRUE(QFile::copy(STRIVOLA_TS_FILE, copy));
    QProcess lupdate;
    lupdate.setWorkingDirectory(STRIVOLA_SOURCE_DIR);
    lupdate.start(STRIVOLA_LUPDATE,
                  {"-silent", "-no-obsolete", "-locations", "none", "-source-language", "ru",
                   "-target-language", "en", "-tr-function-alias",
                   "QT_TRANSLATE_NOOP+=STRIVOLA_TEXT,translate+=Tr", "src", "-ts", copy});
    EXPECT_TRUE(lupdate.waitForFinished(120000));
    EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    QFile refreshed(copy);
    EXPECT_TRUE(refreshed.open(QIODevice::ReadOnly));
    return refreshed.readAll();
}

// A text added to the program and not yet translated comes in unfinished
// and fails here.
TEST(EnglishCatalogue, EveryTextOfTheSourcesIsTranslated)
{
    const QByteArray ts = RefreshedCatalogue();
    EXPECT_GT(ts.count("<message>"), 50);  // lupdate found the sources
    const QStringList faults = Faults(ts);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// The string literals of a C++ source that hold Cyrillic letters, escapes
// decoded, each with its line; comments and character literals are skipped.
struct Literal {
    int line = 0;
    QString text;
    bool operator==(const Literal&) const = default;
};

std::vector<Literal> RussianLiterals(const QString& code)
{
    static const QRegularExpression cyrillic("[\\x{0400}-\\x{04FF}]");
    std::vector<Literal> out;
    int line = 1;
    const qsizetype n = code.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = code[i];
        const QChar next = i + 1 < n ? code[i + 1] : QChar();
        if (c == '\n') {
            ++line;
        } else if (c == '/' && next == '/') {
            while (i < n && code[i] != '\n')
                ++i;
            --i;
        } else if (c == '/' && next == '*') {
            for (i += 2; i + 1 < n && !(code[i] == '*' && code[i + 1] == '/'); ++i)
                line += code[i] == '\n';
            ++i;
        } else if (c == '\'' || c == '"') {
            const int start = line;
            QString text;
            for (++i; i < n && code[i] != c; ++i) {
                if (code[i] == '\\' && i + 1 < n) {
                    const QChar e = code[++i];
                    text += e == 'n' ? QChar('\n') : e == 't' ? QChar('\t') : e;
                } else {
                    line += code[i] == '\n';
                    text += code[i];
                }
            }
            if (c == '"' && text.contains(cyrillic))
                out.push_back({start, text});
        }
    }
    return out;
}

struct LiteralCase {
    std::string name;
    QString code;
    std::vector<Literal> literals;
};

void PrintTo(const LiteralCase& c, std::ostream* os)
{
    *os << c.name;
}

void PrintTo(const Literal& l, std::ostream* os)
{
    *os << l.line << ": " << l.text.toStdString();
}

class RussianLiteralsOf : public testing::TestWithParam<LiteralCase> {};

TEST_P(RussianLiteralsOf, FindsTheLiteralsAndTheirLines)
{
    EXPECT_EQ(RussianLiterals(GetParam().code), GetParam().literals);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RussianLiteralsOf,
    testing::Values(
        LiteralCase{"Plain", "f(\"Длина\");", {{1, "Длина"}}},
        LiteralCase{"LatinOnly", "f(\"Long jump\");", {}},
        LiteralCase{"Escapes", "f(\"«\\\"%1\\\"» \\\\ да\\n\");", {{1, "«\"%1\"» \\ да\n"}}},
        LiteralCase{"LineComment", "// \"Длина\"\nf(\"Ядро\");", {{2, "Ядро"}}},
        LiteralCase{"BlockComment", "/* \"Длина\"\n */ f(\"Ядро\");", {{2, "Ядро"}}},
        LiteralCase{"QuoteInACharacter", "f('\"', \"Диск\"); g('\\'');", {{1, "Диск"}}},
        LiteralCase{"Concatenated", "f(\"Молот\"\n  \"и диск\");", {{1, "Молот"}, {2, "и диск"}}},
        LiteralCase{"SlashesInAString", "f(\"//не комментарий\");", {{1, "//не комментарий"}}}),
    [](const auto& info) { return info.param.name; });

// Russian shown to the user is the source of a translation; a literal that
// is not (in part, for a text written over several lines) is a text the
// English program would show in Russian.
TEST(EnglishCatalogue, EveryRussianTextOfTheSourcesIsMarked)
{
    QStringList sources;
    QXmlStreamReader xml(RefreshedCatalogue());
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"source")
            sources << xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Russian that is not a text of the interface.
    const QSet<QString> kept = {
        "Русский",  // the language offered by its own name in every language
        // Samples of a long name and group the journal window's columns are
        // measured on.
        "Анна Смирнова",
        "Выносливость",
    };
    QStringList faults;
    QDirIterator files(QStringLiteral(STRIVOLA_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    int read = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        // The pictures' journal is a group of sample athletes, Russian ones
        // in the Russian pictures.
        if (file.fileName().endsWith("/src/app/start/screenshot.cpp"))
            continue;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ++read;
        for (const Literal& l : RussianLiterals(QString::fromUtf8(file.readAll()))) {
            const bool marked = std::any_of(sources.cbegin(), sources.cend(),
                                            [&](const QString& s) { return s.contains(l.text); });
            if (!marked && !kept.contains(l.text))
                faults << QDir(STRIVOLA_SOURCE_DIR).relativeFilePath(file.fileName()) + ":" +
                              QString::number(l.line) + ": " + l.text;
        }
    }
    EXPECT_GT(read, 100);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

}  // namespace
