#pragma once

// The base of every window of a program. A form is a top-level widget; the application object
// owns it, and closing the application's main form ends the program without a question.

#include <QWidget>

class TForm : public QWidget {
public:
    explicit TForm(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};
