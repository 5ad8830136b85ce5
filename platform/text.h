#pragma once

// The run-time's integer/text conversions for Qt's strings, as the controls and the windows'
// handlers use them.

#include "conversions.h"

#include <optional>
#include <QByteArray>
#include <QString>

// The result text of a value: its decimal digits, "-" for a negative one.
inline QString integerText(int value)
{
    return QString::fromStdString(runtime::integerToText(value));
}

// The value a text reads as, or nothing when it does not convert.
inline std::optional<int> integerFromText(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return runtime::textToInteger(std::string_view(bytes.constData(), bytes.size()));
}
