#pragma once
// The precompiled header of the headless libraries, compiled once and
// shared by all of them (and, built without optimisation, by the tests).
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>
