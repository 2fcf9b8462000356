#pragma once
// The main window of Tyxmain.

#include <QMainWindow>

class TTyxMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TTyxMainForm(QWidget *parent = nullptr);
};
