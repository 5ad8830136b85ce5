#pragma once

// A caption on a form: plain text exactly as stored, trailing blanks included, drawn from the
// top left of its bounds. It takes no focus.

#include <QLabel>

class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent = nullptr);
};
