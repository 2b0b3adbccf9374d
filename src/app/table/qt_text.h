#pragma once

#include <QString>

#include <string_view>

namespace strivola::app {

// The model's and the sheet's texts are UTF-8.
inline QString Text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace strivola::app
