#pragma once

// What a calculator window must look like: the expectations that the tests hold each window to,
// read from the window's form data (zahlix2/zahlix_2u.ui, zahlix1/zahlix_1u.ui), so that a
// control's place, name and caption, the window's caption and the operand range are written in
// one place. What the form data leaves to the platform is the tests' own: the fonts that the
// design's font names are shown in (designFamily in window_design.cpp).

#include "form.h"

#include <functional>
#include <memory>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

struct ControlDesign {
    QString name;
    QString kind;
    QRect geometry;
    QString caption;
    QString fontFamily = QStringLiteral("Liberation Sans");
    int fontPixels = 14;
    bool bold = false;
    QString label = {}; // a field: the label that names it to a screen reader
    bool enabled = true;
    int minValue = 0; // an operand field: its range
    int maxValue = 0;
};

struct WindowDesign {
    QString name;
    QString caption;
    QRect outerGeometry;
    QList<ControlDesign> controls; // in the order of the window's fields
    QStringList tabCycle;          // where Tab takes the focus, from spe_1 round to spe_1
    bool resultEnabled = true;     // else the result field is disabled, not read-only

    std::function<std::unique_ptr<TForm>()> create;

    bool has(const QString &control) const;
    ControlDesign &control(const QString &name);
    const ControlDesign &control(const QString &name) const;
};

// The design that the form data at path describes; a form data that cannot be read ends the
// test program with what is wrong.
WindowDesign readDesign(const QString &path);

WindowDesign zahlix2Design();
WindowDesign zahlix1Design();

// The design with the window class that it is made of, as the tests create it.
template <class Window> WindowDesign madeOf(WindowDesign design)
{
    design.create = [] { return std::make_unique<Window>(); };
    return design;
}
