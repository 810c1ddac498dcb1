#pragma once

#include <QMap>
#include <QString>

// For a test whose run needs a process of its own (the program's start-up or its end
// happens once per process): runs this test program again with `environment` added, and
// waits at most `patienceMs` for it. Returns an empty text when the child passed, else
// what went wrong: the child's failure lines, or the end of its log when it crashed or
// did not end (it is killed then). A failing child's whole log goes to the test's log.
QString runSelfAsChild(const QMap<QString, QString>& environment, int patienceMs);
