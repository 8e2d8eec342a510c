#include "ui/event.h"

#include <QMetaMethod>

#include "ui/errors.h"

namespace ui::detail {

namespace {
QByteArray plainType(QByteArray type) {
    return type.replace("ui::", "");
}

QString formName(const QObject* target) {
    const QString name = target->objectName();
    return name.isEmpty() ? QString::fromLatin1(target->metaObject()->className()) : name;
}
}  // namespace

int findHandler(QObject* target, const char* name, const std::initializer_list<const char*>& types) {
    const QMetaObject* meta = target->metaObject();
    const QByteArray wanted(name);
    bool nameSeen = false;
    // From the most derived class down, so a derived form's handler wins.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = meta->method(i);
        if (m.name() != wanted) continue;
        nameSeen = true;
        const QList<QByteArray> params = m.parameterTypes();
        if (params.size() != static_cast<qsizetype>(types.size())) continue;
        bool same = true;
        auto type = types.begin();
        for (const QByteArray& p : params) same = same && plainType(p) == plainType(QByteArray(*type++));
        if (same) return i;
    }
    QStringList signature;
    for (const char* t : types) signature << QString::fromLatin1(t);
    throw EDescriptionError(QString("%1: handler '%2' %3 (expected a Q_INVOKABLE %2(%4))")
                                .arg(formName(target), QString::fromLatin1(name),
                                     nameSeen ? "has another signature" : "not found", signature.join(", "))
                                .toStdString());
}

void invokeHandler(QObject* target, int index, void** argv) {
    // Straight into the moc-generated dispatcher of the form's own classes,
    // so an exception from the handler unwinds through our code only.
    target->qt_metacall(QMetaObject::InvokeMetaMethod, index, argv);
}

}  // namespace ui::detail
