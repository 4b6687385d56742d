#pragma once

#include <QObject>
#include <QString>

namespace tarvelin {

/** \a object with the object name \a name, by which tests, settings and style sheets find
    it; returned for use in the same expression that makes it. */
template <typename T>
T* named(T* object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

}  // namespace tarvelin
