/*
 * Takes a PostgreSQL location apart into a ServerAddress, writes an address back as a location,
 * and masks the password in one to be shown. ParseServerLocation cuts the raw text at its
 * separators first and decodes each piece afterwards, so an encoded separator such as %40 stays
 * part of a name or password. ServerLocation goes the other way and leaves the password field out.
 * ShownLocation edits the text in place without parsing it, so it also answers for a location that
 * ParseServerLocation would refuse. The functions share no state, and a malformed address ends in
 * a Usage error thrown by Bad.
 */
#include "journal/server.h"

#include <algorithm>
#include <charconv>

#include "journal/journal.h"
#include "model/texts.h"

namespace strivola::journal {

namespace {

constexpr std::string_view kSchemes[] = {"postgresql://", "postgres://"};

using model::Arg;
using model::Tr;

// Does not return, so the checks that call it need no else branch: the code after them may rely on
// what was checked.
[[noreturn]] void Bad(std::string_view why)
{
    throw Error(Error::Kind::Usage, Arg(Tr("Journal", "адрес сервера: %1"), why));
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// %XX decoded; a NUL byte or a broken escape is refused, since libpq
// takes its parameters as C strings.
std::string Decoded(std::string_view s, std::string_view what)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must lie inside the text: in "%41" the percent sign is at 0 and 2 < 3 holds,
        // while "%4" fails and is refused. A bad first digit makes lo -1 as well, so one test
        // covers both.
        const int hi = i + 2 < s.size() ? HexDigit(s[i + 1]) : -1;
        const int lo = hi >= 0 ? HexDigit(s[i + 2]) : -1;
        if (lo < 0)
            Bad(Arg(Tr("Journal", "неверная %-последовательность в %1"), what));
        const char c = static_cast<char>(hi * 16 + lo);
        if (c == '\0')
            Bad(Arg(Tr("Journal", "нулевой байт в %1"), what));
        out += c;
        // Steps over the two digits; the loop's own increment passes the percent sign.
        i += 2;
    }
    return out;
}

// %XX decoded where well formed, the rest kept as written, letters in
// lower case: a parameter's name as it might be meant.
std::string LooselyDecoded(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const int hi = s[i] == '%' && i + 2 < s.size() ? HexDigit(s[i + 1]) : -1;
        const int lo = hi >= 0 ? HexDigit(s[i + 2]) : -1;
        char c = s[i];
        if (lo >= 0) {
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        // Lowering comes after decoding, so a capital written as %50 is lowered like a plain P.
        out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

// Leaves letters, digits, - . _ ~ and the characters of keep as they are and writes every other
// byte as %XX: a space becomes %20, and é in UTF-8 becomes %C3%A9.
std::string Encoded(std::string_view s, std::string_view keep = {})
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : s) {
        // Plain char may be signed; without the cast a byte above 127 could give a negative index
        // into kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           keep.find(ch) != std::string_view::npos;
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void CheckPort(const std::string& port)
{
    int n = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), n);
    // from_chars stops at the first character that isn't a digit, so "5432x" is caught by end
    // falling short of the text's end, "70000" by the range, and a number too long for an int by
    // ec.
    if (port.empty() || ec != std::errc() || end != port.data() + port.size() || n < 1 || n > 65535)
        Bad(Arg(Tr("Journal", "порт «%1» — число от 1 до 65535"), port));
}

std::size_t SchemeLength(const std::string& location)
{
    for (const std::string_view s : kSchemes) {
        if (location.size() >= s.size() && location.compare(0, s.size(), s) == 0)
            return s.size();
    }
    return 0;
}

}  // namespace

// Asks for less than SchemeLength does: postgres:name without slashes counts as a server here, and
// ParseServerLocation then refuses it with a reason.
bool IsServerLocation(const std::string& location)
{
    return location.starts_with("postgresql:") || location.starts_with("postgres:");
}

ServerAddress ParseServerLocation(const std::string& location)
{
    const std::size_t scheme = SchemeLength(location);
    if (scheme == 0)
        Bad(Tr("Journal", "начинается с postgresql://"));
    ServerAddress a;
    const std::string_view rest = std::string_view(location).substr(scheme);
    // User, password, host and port end at the first / or ?, so an @ or : further on, in a
    // parameter's value say, is not taken for theirs.
    const std::size_t authorityEnd = rest.find_first_of("/?");
    const std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view path, query;
    if (authorityEnd != std::string_view::npos) {
        std::string_view tail = rest.substr(authorityEnd);
        const std::size_t q = tail.find('?');
        if (q != std::string_view::npos) {
            query = tail.substr(q + 1);
            tail = tail.substr(0, q);
        }
        // The tail is empty when ? follows the host directly, as in host?user=x; substr(1) would
        // throw on it.
        path = tail.empty() ? tail : tail.substr(1);  // after the '/'
    }
    std::string_view hostPort = authority;
    // The last @ ends the user's part and the first colon in it ends the name: u:p@q@host gives
    // user u, password p@q and host host.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        const std::string_view userinfo = authority.substr(0, at);
        hostPort = authority.substr(at + 1);
        const std::size_t colon = userinfo.find(':');
        a.user = Decoded(userinfo.substr(0, colon), Tr("Journal", "имени пользователя"));
        if (colon != std::string_view::npos)
            a.password = Decoded(userinfo.substr(colon + 1), Tr("Journal", "пароле"));
    }
    if (hostPort.find(',') != std::string_view::npos)
        Bad(Tr("Journal", "несколько серверов в одном адресе не поддерживаются"));
    // An IPv6 address has colons of its own, so it is read up to its bracket before a port is
    // looked for.
    if (!hostPort.empty() && hostPort.front() == '[') {
        const std::size_t close = hostPort.find(']');
        if (close == std::string_view::npos)
            Bad(Tr("Journal", "адрес IPv6 без закрывающей ]"));
        a.host = Decoded(hostPort.substr(1, close - 1), Tr("Journal", "имени сервера"));
        const std::string_view after = hostPort.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                Bad(Tr("Journal", "после ] ждётся :ПОРТ"));
            a.port = Decoded(after.substr(1), Tr("Journal", "порте"));
            CheckPort(a.port);
        }
    } else {
        const std::size_t colon = hostPort.rfind(':');
        a.host = Decoded(hostPort.substr(0, colon), Tr("Journal", "имени сервера"));
        if (colon != std::string_view::npos) {
            // A colon with nothing after it gives an empty port, which CheckPort refuses; a port
            // left out altogether skips the check and stays empty.
            a.port = Decoded(hostPort.substr(colon + 1), Tr("Journal", "порте"));
            CheckPort(a.port);
        }
    }
    a.database = Decoded(path, Tr("Journal", "имени базы данных"));
    // Parameters are read after the authority and path, so ?host= or ?port= replaces what was
    // written there, and the last of several wins. Empty pairs, as in a&&b, are passed over.
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty())
            continue;
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos)
            Bad(Arg(Tr("Journal", "параметр «%1» без =ЗНАЧЕНИЯ"), pair));
        const std::string name = Decoded(pair.substr(0, eq), Tr("Journal", "имени параметра"));
        std::string value = Decoded(pair.substr(eq + 1), Tr("Journal", "значении параметра"));
        // Names are held to lower-case letters and underscores, so Host is refused rather than
        // kept as an option.
        if (name.empty() ||
            name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") != std::string::npos)
            Bad(Arg(Tr("Journal", "неизвестный параметр «%1»"), name));
        if (name == "host") {
            a.host = std::move(value);
        } else if (name == "port") {
            CheckPort(value);
            a.port = std::move(value);
        } else if (name == "dbname") {
            a.database = std::move(value);
        } else if (name == "user") {
            a.user = std::move(value);
        } else if (name == "password") {
            a.password = std::move(value);
        } else {
            // Kept in order, repeats included; whether the name means anything is not checked
            // here.
            a.options.emplace_back(name, std::move(value));
        }
    }
    // Checked again because the host may have come from ?host= or held an encoded comma, %2C,
    // which the check on the raw text does not see.
    if (a.host.find(',') != std::string::npos)
        Bad(Tr("Journal", "несколько серверов в одном адресе не поддерживаются"));
    return a;
}

std::string ServerLocation(const ServerAddress& a)
{
    std::string out = "postgresql://";
    if (!a.user.empty())
        out += Encoded(a.user) + '@';
    std::vector<std::pair<std::string, std::string>> query;
    if (!a.host.empty() && a.host.front() == '/') {
        query.emplace_back("host", a.host);
    } else if (a.host.find(':') != std::string::npos) {
        // The brackets keep the address's own colons apart from the one before the port.
        out += '[' + Encoded(a.host, ":") + ']';
    } else {
        out += Encoded(a.host);
    }
    if (!a.port.empty())
        out += ':' + Encoded(a.port);
    out += '/' + Encoded(a.database);
    for (const auto& o : a.options)
        query.push_back(o);
    char sep = '?';
    for (const auto& [name, value] : query) {
        out += sep + Encoded(name) + '=' + Encoded(value, "/:");
        sep = '&';
    }
    return out;
}

std::string ShownLocation(const std::string& location)
{
    const std::size_t scheme = SchemeLength(location);
    if (scheme == 0)
        return location;
    std::string out = location;
    // USER:PASSWORD@ -> USER:***@
    const std::size_t authorityEnd = out.find_first_of("/?", scheme);
    const std::size_t at =
        out.rfind('@', authorityEnd == std::string::npos ? out.size() : authorityEnd);
    if (at != std::string::npos && at >= scheme) {
        // A colon after the @ belongs to the port, so user@host:5432 has nothing to mask and stays
        // as it is.
        const std::size_t colon = out.find(':', scheme);
        if (colon != std::string::npos && colon < at)
            out.replace(colon + 1, at - colon - 1, "***");
    }
    // ...&password=SECRET&... -> password=***, the name compared as libpq
    // reads it: decoded, so that pass%77ord is masked too.
    for (std::size_t q = out.find('?'); q != std::string::npos;) {
        const std::size_t start = q + 1;
        const std::size_t end = std::min(out.find('&', start), out.size());
        const std::size_t eq = out.find('=', start);
        // A parameter without = finds the sign of a later one, beyond end, or none at all; either
        // way it is skipped and the loop goes on to the next.
        if (eq < end &&
            LooselyDecoded(std::string_view(out).substr(start, eq - start)) == "password")
            out.replace(eq + 1, end - eq - 1, "***");
        // The replacement may change the text's length, but only after start, so searching on from
        // start still finds the next &.
        q = out.find('&', start);
    }
    return out;
}

}  // namespace strivola::journal
