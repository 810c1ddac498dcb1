/*
 * Looks a method up by its signature in a QObject's meta-object and invokes it at run time; call()
 * passes through require() first, so an unknown name ends in fail() and nothing is invoked.
 */
#include "shell/NamedCall.h"

#include "shell/ShellLog.h"

#include <QMetaMethod>
#include <QObject>

namespace NamedCall {

namespace {

std::function<void(const QByteArray&)> s_failure;

void fail(const QByteArray& message)
{
    if (s_failure) {
        s_failure(message);
        return;
    }
#ifdef QT_NO_DEBUG
    qCWarning(lcShell) << message.constData();
#else
    qFatal("%s", message.constData());
#endif
}

} // namespace

bool require(const QObject* target, const char* signature)
{
    // A null target gives false without any report.
    if (!target)
        return false;
    // The meta-object keeps signatures without surplus spaces, so "f( int )" must become "f(int)"
    // before the lookup can match.
    const QByteArray normalized = QMetaObject::normalizedSignature(signature);
    if (target->metaObject()->indexOfMethod(normalized.constData()) >= 0)
        return true;
    fail(QByteArray(target->metaObject()->className()) + " \"" + target->objectName().toUtf8()
         + "\" offers no " + normalized);
    return false;
}

bool call(QObject* target, const char* signature)
{
    if (!require(target, signature))
        return false;
    const QMetaObject* mo = target->metaObject();
    const QMetaMethod method = mo->method(mo->indexOfMethod(QMetaObject::normalizedSignature(signature).constData()));
    // With a direct connection the method has already run, in the calling thread, when this
    // returns.
    return method.invoke(target, Qt::DirectConnection);
}

void setFailureHandler(std::function<void(const QByteArray& message)> handler) { s_failure = std::move(handler); }

} // namespace NamedCall
