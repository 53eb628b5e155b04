#pragma once

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QPushButton>

// The About dialog: the program's name, version, credits and home page. Its contents,
// fonts and logo are made when it is first shown, so they cost the start nothing.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    // A window of its own, not a child of the ruler: a child window made native would
    // make every widget of the ruler native with it.
    explicit AboutDialog(const QWidget *ruler);

    // Shows it modally until its OK button or close box: centred on the screen the first
    // time, where the user left it afterwards.
    void showOverRuler();

    // What it shows, for the tests; empty until it was first shown.
    QList<QWidget *> parts() const;
    QPushButton *okButton() const { return okButton_; }
    QLabel *link() const { return link_; }

protected:
    // It has no cancel button, so Esc leaves it open.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    void addTexts(QVBoxLayout *column);
    void addLinkLine(QVBoxLayout *column);
    void addButton(QVBoxLayout *column);

    QList<QWidget *> texts_;
    QLabel *logo_ = nullptr;
    QPushButton *okButton_ = nullptr;
    QLabel *link_ = nullptr;
    const QWidget *ruler_;
    bool placed_ = false;
};
