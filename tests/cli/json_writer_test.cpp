// What the JSON writer escapes, read back by a real parser and compared with
// the bytes that were written.
#include "cli/json_writer.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>
#include <string>

#include "cli/calculator.h"
#include "cli/output.h"

namespace {

using strivola::cli::JsonWriter;

// The string value as a parser reads it back, in UTF-8.
std::string ReadBack(const std::string& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << error.errorString().toStdString() << " in " << json;
    return doc.array().at(0).toString().toStdString();
}

std::string Written(const std::string& value)
{
    JsonWriter w;
    w.BeginArray().String(value).EndArray();
    return w.Text();
}

TEST(JsonWriter, EveryCharacterThatNeedsAnEscapeReadsBack)
{
    std::string all;
    for (int c = 0; c < 0x80; ++c) {
        const std::string one(1, static_cast<char>(c));
        all += one;
        const std::string json = Written(one);
        EXPECT_EQ(ReadBack(json), one) << "byte " << c << ": " << json;
        // Every control character is escaped, and nothing else is.
        const bool escaped = c < 0x20 || c == '"' || c == '\\';
        EXPECT_EQ(json.size() > 5, escaped) << "byte " << c << ": " << json;
    }
    // All of them in one text, among others that need none, and in the
    // middle of a longer text.
    all += "й€😀";
    EXPECT_EQ(ReadBack(Written(all)), all);
    EXPECT_EQ(ReadBack(Written("a\"b\\c\nd\te\rf\x01g\x1Fh")), "a\"b\\c\nd\te\rf\x01g\x1Fh");
    EXPECT_EQ(Written("\"\\\n\t\r\x01\x1F\x7F"), "[\"\\\"\\\\\\n\\t\\r\\u0001\\u001f\x7F\"]");
}

TEST(JsonWriter, StringBodyEscapesAsStringDoes)
{
    for (const std::string& value : {std::string("plain"), std::string("a\"b"),
                                     std::string("\x00\x1f", 2), std::string("\\")}) {
        JsonWriter w;
        w.BeginArray().Item("\"").StringBody(value).Raw("\"").EndArray();
        EXPECT_EQ(w.Text(), Written(value));
    }
}

// A refusal echoes what was read, and what was read may be any bytes: the
// control characters come back as they were, ill-formed UTF-8 as U+FFFD.
TEST(JsonWriter, ARefusalEchoesItsInputExactly)
{
    strivola::cli::Outcome refused;
    refused.failure = strivola::cli::FailureKind::Format;
    refused.message = "Неправильный формат числа!";
    std::string controls;
    for (int c = 0; c < 0x20; ++c)
        controls += static_cast<char>(c);
    controls += "\x7F\"\\й";
    struct Case {
        std::string sent;
        std::string read;
    };
    for (const Case& c : {Case{controls, controls}, Case{"\xFF", "\xEF\xBF\xBD"},
                          Case{"a\xC3", "a\xEF\xBF\xBD"}, Case{"\xE2\x82\"", "\xEF\xBF\xBD\""},
                          Case{"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}}) {
        const std::string json = strivola::cli::FailureJson(refused, "line", 7, c.sent);
        QJsonParseError error;
        const QJsonObject o =
            QJsonDocument::fromJson(QByteArray::fromStdString(json), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << json;
        EXPECT_EQ(o["input"].toString().toStdString(), c.read) << json;
        EXPECT_EQ(o["line"].toInt(), 7);
        EXPECT_EQ(o["message"].toString().toStdString(), refused.message);
    }
}

}  // namespace
