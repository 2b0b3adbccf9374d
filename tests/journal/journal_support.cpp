#include "journal_support.h"

#include <QProcess>

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace strivola::journal::testing {

Folder::Folder()
{
    EXPECT_TRUE(dir_.isValid());
}

std::string Folder::Path(const std::string& name) const
{
    return dir_.filePath(QString::fromStdString(name)).toStdString();
}

ImportReport ImportText(Journal& j, const std::string& csv)
{
    std::size_t at = 0;
    return j.Import([&](char* buffer, std::size_t size) {
        const std::size_t n = std::min(size, csv.size() - at);
        csv.copy(buffer, n, at);
        at += n;
        return static_cast<std::ptrdiff_t>(n);
    });
}

std::string Dump(const Journal& j)
{
    std::ostringstream out;
    out.precision(17);
    for (const Athlete& a : j.Athletes()) {
        out << a.name << '|' << int(a.sex) << '|' << a.birthYear.value_or(0) << '|' << a.group
            << '|' << a.note << '\n';
        for (const Result& r : j.Results(a.id))
            out << "  " << sheet::DateText(r.date) << '|' << sheet::EventId(r.event) << '|'
                << r.text << '|' << r.value << '|' << r.level << '|' << r.levelMen << '|' << r.note
                << '\n';
    }
    return out.str();
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Sqlite3(const std::string& path, const std::string& sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QString::fromStdString(path), QString::fromStdString(sql)});
    p.waitForFinished(60000);
    return p.readAllStandardOutput().trimmed().toStdString();
}

}  // namespace strivola::journal::testing
