#include "device/Timing.h"
#include "shell/ConfigManger.h"
#include "shell/DelayCloser.h"
#include "shell/QSingleApplication.h"
#include "shell/SignalQuitter.h"
#include "shell/SysManager.h"

#include <QTimer>
#include <QTranslator>

int main(int argc, char* argv[])
{
    int exitCode = 0;
    {
        QSingleApplication app(argc, argv);
        // Windows come and go (the start panel closes itself before the main window
        // shows); only an explicit quit ends the program.
        app.setQuitOnLastWindowClosed(false);
        SignalQuitter signalQuitter;

        if (app.isRunning()) {
            // The warning speaks the language the user chose in the running copy.
            QTranslator translator;
            const QString file = SysManager::translationFile(int(ConfigManger::instance(&app)->language()));
            if (!file.isEmpty() && translator.load(file))
                QCoreApplication::installTranslator(&translator);
            DelayCloser closer;
            // Lets the event loop start before the modal box appears.
            QTimer::singleShot(Timing::ms(Timing::SecondInstanceWarning), &closer, &DelayCloser::check);
            exitCode = app.exec();
        } else {
            new SysManager(&app);
            exitCode = app.exec();
        }
        // Leaving this scope destroys the application object: SysManager::shutdown()
        // stops whatever uses the HID library, then the library is released.
    }
    return exitCode;
}
