#pragma once

#include <QApplication>
#include <QString>

#include <functional>
#include <vector>

class TForm;

// Appends a full stop to an error message unless it already ends in one or in a
// character at or below it.
QString WithFullStop(const QString &message);

// The application object: the title, the forms it creates and owns, the message loop,
// and the error box that catches what any creation, destroy or event handler raises.
class TApplication : public QApplication
{
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    void SetTitle(const QString &title);
    QString Title() const { return applicationName(); }

    // Creates a form hidden, stores it in `ref` before the form's creation handler
    // runs, and keeps it until shutdown. The first form created is the main form.
    template <class T> void CreateForm(T *&ref)
    {
        auto *form = new T();
        ref = form;
        Adopt(form);
    }

    // The first form created, or none yet.
    TForm *MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }

    // Shows the main form, runs the message loop until the main form closes, then
    // destroys the forms in the reverse order of their creation.
    int Run();

    // Destroys the forms, newest first, running each destroy handler.
    void DestroyForms();

    // Runs a handler; an error it raises is shown in the error box and the run goes on.
    void Guard(const std::function<void()> &handler);

    // Replaces the error box, so tests can see what it would show.
    void SetErrorBox(std::function<void(const QString &)> box) { errorBox_ = std::move(box); }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void Adopt(TForm *form);
    void ShowError(const QString &message);
    void QuitOnTerminationSignals();

    std::vector<TForm *> forms_;
    std::function<void(const QString &)> errorBox_;
};

// The process-wide application object, valid while it exists.
extern TApplication *Application;

// Makes the run draw and measure in device pixels on X11, also in a scaled or Wayland
// desktop. Call before the application object is created.
void UseDevicePixelsOnX11();

// Sends the settings Qt keeps for itself (the colour dialog's custom colours) to a
// folder that is removed at exit, so a run leaves no file but Ruler.ini. Call before
// the application object is created.
void KeepQtSettingsOutOfHome();
