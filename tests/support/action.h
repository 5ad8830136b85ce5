#pragma once

// What a row of a test's table does, as a column of callables: each row brings its own action
// (a click, keys, a paste), which the test calls where it acts. Written in the _data() function,
// an action may use the test object, which is the one that runs the rows.

#include <functional>
#include <QList>
#include <QMetaType>

using Action = std::function<void()>;

Q_DECLARE_METATYPE(Action)
