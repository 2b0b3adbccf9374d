/*
 * Starts a program as a child process under a chosen locale, feeds it one block of input and
 * returns its exit status with both output streams; such output can then be parsed as a JSON
 * object.
 */
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

// Runs the built strivola-calc as scripts do and reads what it prints.
namespace strivola::cli::testing {

struct CalcRun {
    // A crash also leaves -1 here, so it can't pass for one of the program's own statuses.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

inline CalcRun Run(const QString& program, const QStringList& args, const QByteArray& input = {},
                   const QString& locale = "C.UTF-8")
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The language list would win over LC_ALL: these runs speak Russian.
    env.remove("LANGUAGE");
    env.insert("LC_ALL", locale);
    p.setProcessEnvironment(env);
    p.start(program, args);
    EXPECT_TRUE(p.waitForStarted());
    p.write(input);
    // A program that reads standard input to its end would otherwise wait forever.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

inline CalcRun Calc(const QStringList& args, const QByteArray& input = {},
                    const QString& locale = "C.UTF-8")
{
    return Run(STRIVOLA_CALC, args, input, locale);
}

inline QJsonObject Object(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    // Empty when the top level is an array; such output needs its own parsing.
    return doc.object();
}

}  // namespace strivola::cli::testing
