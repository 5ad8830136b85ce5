#pragma once

// What a calculator window must look like, as its form data says: the expectations that the
// tests hold each window to. Version 1.0 is told as its differences from version 2.0.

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
};

WindowDesign zahlix2Design();
WindowDesign zahlix1Design();

// The design with the window class that it is made of, as the tests create it.
template <class Window> WindowDesign madeOf(WindowDesign design)
{
    design.create = [] { return std::make_unique<Window>(); };
    return design;
}
