#pragma once
// Events of forms, controls and menu items: one handler each, replaceable at
// any time, bound either to a callable or to a form's handler by name.
//
// Binding by name looks the handler up in the form's meta-object, so every
// handler is a Q_INVOKABLE member of a form class with the signature of its
// event (see the aliases below), and every form class carries Q_OBJECT. The
// most derived class wins, so a derived form that declares a handler of the
// same name replaces the base one and may call Base::Handler(sender) first.
#include <QChar>
#include <QObject>
#include <QPointer>
#include <QString>
#include <Qt>
#include <array>
#include <functional>
#include <memory>
#include <utility>

namespace ui {

enum class CloseAction { None, Hide, Free, Minimize };

namespace detail {
// Finds the handler `name` taking `arity` parameters of the given types on
// target's class; throws EDescriptionError naming the form and the handler.
int findHandler(QObject* target, const char* name, const std::initializer_list<const char*>& types);
void invokeHandler(QObject* target, int index, void** argv);

template <class T> struct ArgType;
template <> struct ArgType<QObject*> { static constexpr const char* name = "QObject*"; };
template <> struct ArgType<QChar&> { static constexpr const char* name = "QChar&"; };
template <> struct ArgType<int&> { static constexpr const char* name = "int&"; };
template <> struct ArgType<bool&> { static constexpr const char* name = "bool&"; };
template <> struct ArgType<Qt::KeyboardModifiers> { static constexpr const char* name = "Qt::KeyboardModifiers"; };
template <> struct ArgType<CloseAction&> { static constexpr const char* name = "ui::CloseAction&"; };
}  // namespace detail

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event& operator=(Handler handler) {
        handler_ = std::move(handler);
        name_.clear();
        return *this;
    }

    // Binds the Q_INVOKABLE member `name` of target (a form).
    void bind(QObject* target, const char* name) {
        const int index = detail::findHandler(target, name, {detail::ArgType<Args>::name...});
        QPointer<QObject> guard(target);
        handler_ = [guard, index](Args... args) {
            if (!guard) return;
            std::array<void*, sizeof...(Args) + 1> argv{
                nullptr, const_cast<void*>(static_cast<const void*>(std::addressof(args)))...};
            detail::invokeHandler(guard.data(), index, argv.data());
        };
        name_ = QString::fromLatin1(name);
    }

    void clear() {
        handler_ = nullptr;
        name_.clear();
    }
    explicit operator bool() const { return static_cast<bool>(handler_); }
    // Name of the bound form handler; empty for callables and unbound events.
    const QString& handlerName() const { return name_; }

    // Runs the handler, if any. Exceptions pass to the caller: the dispatch
    // from Qt's events goes through Application::dispatch, which guards it.
    void operator()(Args... args) const {
        if (handler_) handler_(std::forward<Args>(args)...);
    }

private:
    Handler handler_;
    QString name_;
};

using NotifyEvent = Event<QObject*>;                                 // (Sender)
using KeyPressEvent = Event<QObject*, QChar&>;                       // (Sender, Key); Key 0 swallows
using KeyEvent = Event<QObject*, int&, Qt::KeyboardModifiers>;       // (Sender, Qt key code, Shift); 0 swallows
using CloseEvent = Event<QObject*, CloseAction&>;                    // (Sender, Action)
using CloseQueryEvent = Event<QObject*, bool&>;                      // (Sender, CanClose)

}  // namespace ui
