#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <array>

namespace strivola::testing {

// The period dialog's fields, the first year, the last year and the step,
// found as a keyboard user meets them: the edits along its tab order.
inline std::array<QLineEdit*, 3> PeriodFields(QWidget* dialog)
{
    std::array<QLineEdit*, 3> fields{};
    std::size_t found = 0;
    for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog && found < fields.size();
         w = w->nextInFocusChain()) {
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && dialog->isAncestorOf(edit))
            fields[found++] = edit;
    }
    return fields;
}

// Types `text` in place of what the field holds, key by key.
inline void TypeOver(QLineEdit* field, const QString& text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

inline void TypePeriod(QWidget* dialog, const QString& first, const QString& last,
                       const QString& step)
{
    const auto fields = PeriodFields(dialog);
    TypeOver(fields[0], first);
    TypeOver(fields[1], last);
    TypeOver(fields[2], step);
}

// What the three fields show.
inline QStringList PeriodTexts(QWidget* dialog)
{
    QStringList texts;
    for (QLineEdit* field : PeriodFields(dialog))
        texts << (field ? field->text() : QString("(no field)"));
    return texts;
}

}  // namespace strivola::testing
