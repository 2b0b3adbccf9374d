#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <string>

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
// translations target does: a text added to the program and not yet
// translated comes in unfinished and fails here.
TEST(EnglishCatalogue, EveryTextOfTheSourcesIsTranslated)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath("strivola_en.ts");
    ASSERT_TRUE(QFile::copy(STRIVOLA_TS_FILE, copy));
    QProcess lupdate;
    lupdate.setWorkingDirectory(STRIVOLA_SOURCE_DIR);
    lupdate.start(STRIVOLA_LUPDATE,
                  {"-silent", "-no-obsolete", "-locations", "none", "-source-language", "ru",
                   "-target-language", "en", "-tr-function-alias",
                   "QT_TRANSLATE_NOOP+=STRIVOLA_TEXT,translate+=Tr", "src", "-ts", copy});
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    QFile refreshed(copy);
    ASSERT_TRUE(refreshed.open(QIODevice::ReadOnly));
    const QByteArray ts = refreshed.readAll();
    EXPECT_GT(ts.count("<message>"), 50);  // lupdate found the sources
    const QStringList faults = Faults(ts);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

}  // namespace
