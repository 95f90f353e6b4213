#include "views/IlegiveisDialog.h"

#include "model/Modelo.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qb::app {

IlegiveisDialog::IlegiveisDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DlgIlegiveis"));
    setWindowTitle(QStringLiteral("Arquivos ilegíveis"));
    auto* titulo = new QLabel(
        QStringLiteral("Arquivos de medição que não puderam ser lidos na última leitura:"));
    titulo->setWordWrap(true);
    m_grade = new QTableWidget(0, 2);
    m_grade->setObjectName(QStringLiteral("GridIlegiveis"));
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Motivo")});
    m_grade->verticalHeader()->hide();
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(m_grade, 1);
    l->addWidget(botoes);
    resize(640, 360);
}

void IlegiveisDialog::mostra(const QList<core::ArquivoIlegivel>& arquivos, const QString& raiz) {
    setWindowTitle(QStringLiteral("Arquivos ilegíveis — %1").arg(raiz));
    m_grade->setRowCount(int(arquivos.size()));
    for (int i = 0; i < arquivos.size(); ++i) {
        m_grade->setItem(i, 0, new QTableWidgetItem(arquivos[i].Arquivo));
        m_grade->setItem(i, 1, new QTableWidgetItem(arquivos[i].Motivo));
    }
    show();
    raise();
    activateWindow();
}

} // namespace qb::app
