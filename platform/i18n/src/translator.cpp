#include "i18n/translator.h"

#include <QMetaProperty>
#include <QVariant>

#include "i18n/dispatcher.h"

namespace i18n {

const QStringList& Translator::defaultIgnoredProperties() {
    static const QStringList names = {
        "Category", "SecondaryShortCuts", "HelpKeyword", "InitialDir", "ActivePage", "ImeName",
        "DefaultExt", "FileName", "FieldName", "PickList", "DisplayFormat", "EditMask", "KeyList",
        "LookupDisplayFields", "DropDownSpecRow", "TableName", "DatabaseName", "IndexName",
        "MasterFields", "SQL", "DeleteSQL", "UpdateSQL", "ModifySQL", "KeyFields", "LookupKeyFields",
        "LookupResultField", "DataField", "KeyField", "ListField"};
    return names;
}

Translator::Translator(QObject* root, const QString& name) : QObject(root), root_(root) {
    setObjectName(name);
    for (const QString& p : defaultIgnoredProperties()) addIgnoredProperty(p);
}

Translator::~Translator() {
    if (dispatcher_) dispatcher_->detach(this);
}

void Translator::add(const QString& component, const QString& property, const Texts& texts) {
    entries_.push_back({component, property, texts});
}

void Translator::setDispatcher(Dispatcher* dispatcher) {
    if (dispatcher_ == dispatcher) return;
    if (dispatcher_) dispatcher_->detach(this);
    if (!dispatcher && dispatcher_) ownLanguage_ = dispatcher_->activeLanguage();
    dispatcher_ = dispatcher;
    if (dispatcher_) dispatcher_->attach(this);
}

Language Translator::language() const {
    return dispatcher_ ? dispatcher_->activeLanguage() : ownLanguage_;
}

void Translator::setLanguage(Language language) {
    ownLanguage_ = language;
    apply();
}

QObject* Translator::target(const QString& component) const {
    if (!root_) return nullptr;
    if (component.isEmpty() || component == root_->objectName()) return root_;
    return root_->findChild<QObject*>(component);
}

void Translator::apply(bool strict) {
    const auto slot = static_cast<std::size_t>(languageIndex(language()));
    const QString rootName = root_ ? root_->objectName() : QString();
    for (const Entry& e : entries_) {
        if (isIgnored(e.property)) continue;
        QObject* obj = target(e.component);
        if (!obj) {
            if (strict)
                throw ELanguageError(QString("%1: translation names the missing component '%2'")
                                            .arg(rootName, e.component).toStdString());
            continue;
        }
        const QByteArray prop = e.property.toLatin1();
        const int index = obj->metaObject()->indexOfProperty(prop.constData());
        if (index < 0) {
            if (strict)
                throw ELanguageError(QString("%1: component '%2' has no property '%3'")
                                            .arg(rootName, obj->objectName(), e.property).toStdString());
            continue;
        }
        // List properties (radio and combo items) take one item per line.
        const QString& text = e.texts.at(slot);
        if (obj->metaObject()->property(index).metaType() == QMetaType::fromType<QStringList>())
            obj->setProperty(prop.constData(), text.split('\n'));
        else
            obj->setProperty(prop.constData(), text);
    }
    emit applied();
}

QString Translator::text(const QString& component, const QString& property) const {
    const auto slot = static_cast<std::size_t>(languageIndex(language()));
    for (const Entry& e : entries_)
        if (e.component == component && e.property.compare(property, Qt::CaseInsensitive) == 0)
            return e.texts.at(slot);
    return {};
}

void Translator::addMessage(const QString& id, const Texts& texts) { messages_.emplace_back(id, texts); }

QString Translator::message(const QString& id) const {
    return messageTexts(id).at(static_cast<std::size_t>(languageIndex(language())));
}

const Translator::Texts& Translator::messageTexts(const QString& id) const {
    for (const auto& [messageId, texts] : messages_)
        if (messageId == id) return texts;
    throw ELanguageError(QString("%1: no message '%2'").arg(objectName(), id).toStdString());
}

}  // namespace i18n
