#pragma once

#include "shell/QSingleApplication.h"

#include <QTemporaryDir>
#include <QtTest>

// The single-instance guard lives in the runtime folder (the temporary folder when there
// is none). This points TMPDIR and XDG_RUNTIME_DIR into a fresh folder of this run, so that
// the program or another test program running beside it never counts as the first
// instance. Build it before the application object.
class PrivateRunFolders
{
public:
    PrivateRunFolders();
    bool isValid() const { return m_valid; }

private:
    QTemporaryDir m_base;
    bool m_valid = false;
};

// main() of a test that runs under the program's own application object.
#define VUSK_SINGLE_APPLICATION_TEST_MAIN(TestClass)                                                                   \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        PrivateRunFolders folders;                                                                                     \
        if (!folders.isValid())                                                                                        \
            return 1;                                                                                                  \
        QSingleApplication app(argc, argv);                                                                            \
        TestClass test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
