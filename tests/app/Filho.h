#pragma once

// The windows keep their widgets to themselves: tests find them by object name.
#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace qb::app::teste {

// The child of pai named nome, of type T; a missing one fails the test where
// it is asked for instead of crashing it later.
template <class T> T* filho(const QObject* pai, const char* nome) {
    if (T* f = pai->findChild<T*>(QString::fromUtf8(nome))) return f;
    const std::string onde = pai->objectName().isEmpty()
                                 ? std::string(pai->metaObject()->className())
                                 : pai->objectName().toStdString();
    ADD_FAILURE() << "no " << T::staticMetaObject.className() << " named " << nome << " in "
                  << onde;
    throw std::runtime_error(std::string("missing child ") + nome);
}

} // namespace qb::app::teste
