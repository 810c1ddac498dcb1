#pragma once

#include <QByteArray>

#include <functional>

class QObject;

// The shell calls a few methods by name on widgets whose headers it does not include
// (the overlay pages' and the sub-mix selector's resizeContents(), the slider's handle
// picture). A name the widget does not offer is a programming error that would otherwise
// do nothing at all: a debug build stops on it, a release build logs it.
namespace NamedCall {

// True when `target` offers `signature` (for example "resizeContents()"); otherwise the
// failure is reported as above and the result is false.
bool require(const QObject* target, const char* signature);
// Calls a method without arguments offered by `target`; false when it is not offered.
bool call(QObject* target, const char* signature);

// Tests watch failures here instead of stopping; null restores the default.
void setFailureHandler(std::function<void(const QByteArray& message)> handler);

} // namespace NamedCall
