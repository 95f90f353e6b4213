#pragma once

// Collects every log message written while it lives, of any category, instead
// of printing it; optionally switches one category on first, as a user would
// with QT_LOGGING_RULES. Not for tests that run threads writing messages of
// their own.

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

namespace qb::test {

class LogCapture {
public:
    // category: when given, enabled (every level) while the capture lives.
    explicit LogCapture(const char* category = nullptr) {
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handler);
        if (category)
            QLoggingCategory::setFilterRules(QString::fromLatin1(category) +
                                             QStringLiteral("=true"));
    }
    ~LogCapture() {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // "category: text", in the order written.
    QStringList messages() const {
        QMutexLocker lock(&m_mutex);
        return m_messages;
    }

private:
    static void handler(QtMsgType, const QMessageLogContext& context, const QString& text) {
        LogCapture* self = s_current;
        if (!self) return;
        QMutexLocker lock(&self->m_mutex);
        self->m_messages << QString::fromUtf8(context.category ? context.category : "") +
                                QStringLiteral(": ") + text;
    }

    static inline LogCapture* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_messages;
};

} // namespace qb::test
