#pragma once

#include <QDialog>

class QTableWidget;

namespace qb::core {
struct ArquivoIlegivel;
}

namespace qb::app {

// The files the last reading could not open or parse, with the reason of
// each: what the status pane "Ilegíveis = N" opens. Not modal: the window
// goes on working beside it.
class IlegiveisDialog : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IlegiveisDialog)
public:
    explicit IlegiveisDialog(QWidget* parent = nullptr);

    void mostra(const QList<core::ArquivoIlegivel>& arquivos, const QString& raiz);
    QTableWidget* grade() const { return m_grade; }

private:
    QTableWidget* m_grade;
};

} // namespace qb::app
