#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;

namespace qb::core {
struct CadastroMaquina;
}

namespace qb::app {

class ScaledPhoto;
class SpreadsheetGrid;

// The registry window: shows one machine's registry file at a time. Lives for
// the whole run as a top-level window owned by the main window; its close box
// only hides it.
class FrmCadMaquina : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmCadMaquina)
public:
    // mainWindow: the owner (may be null), a window of its own that this one
    // stays beside.
    explicit FrmCadMaquina(QWidget* mainWindow);

    // The root folder text, asked for at every load. Without one (the default,
    // or an empty text) no registry file is read and every load shows the
    // cleared window.
    void setRaizProvider(std::function<QString()> raiz) { m_raiz = std::move(raiz); }

    // Clears the window and, when the file exists below the root folder, fills
    // it from the file. Dates follow the window's locale(). Keeps the current
    // tab; neither shows nor hides the window.
    void Abre_Cadastro(const QString& Nome);
    // Shows the window in its normal state, centred over sobre the first time.
    void mostra(QWidget* sobre);

    // Controls, named as on the form.
    QTabWidget* PageControlCadastro() const { return m_pageControl; }
    QWidget* TabCadastro() const { return m_tabCadastro; }
    QWidget* TabHistorico() const { return m_tabHistorico; }
    QWidget* TabAnalista() const { return m_tabAnalista; }
    QWidget* TabFoto() const { return m_tabFoto; }
    SpreadsheetGrid* GridCadastro() const { return m_gridCadastro; }
    SpreadsheetGrid* GridHistorico() const { return m_gridHistorico; }
    QLabel* LabelDiag() const { return m_labelDiag; }
    QLabel* LabelDataDiag() const { return m_labelDataDiag; }
    QPlainTextEdit* MemoDiagnostico() const { return m_memoDiagnostico; }
    QLabel* LabelProv() const { return m_labelProv; }
    QLabel* LabelDataProv() const { return m_labelDataProv; }
    QPlainTextEdit* MemoProvidencia() const { return m_memoProvidencia; }
    QLabel* LabelPeriodoColeta() const { return m_labelPeriodoColeta; }
    QSpinBox* SpinDiasColeta() const { return m_spinDiasColeta; }
    ScaledPhoto* FotoCadastroMaq() const { return m_foto; }
    QLabel* LabelSemCadastro() const { return m_avisoSemCadastro; }

Q_SIGNALS:
    void fechada(); // the close box hid the window

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* criaAbaCadastro();
    QWidget* criaAbaHistorico();
    QWidget* criaAbaAnalista();
    QWidget* criaAbaFoto();
    void exibe(const core::CadastroMaquina& c);
    void exibeCadastro(const core::CadastroMaquina& c);
    void exibeHistorico(const core::CadastroMaquina& c);

    std::function<QString()> m_raiz;
    bool m_jaMostrada = false;

    QTabWidget* m_pageControl = nullptr;
    QWidget* m_tabCadastro = nullptr;
    QWidget* m_tabHistorico = nullptr;
    QWidget* m_tabAnalista = nullptr;
    QWidget* m_tabFoto = nullptr;
    SpreadsheetGrid* m_gridCadastro = nullptr;
    SpreadsheetGrid* m_gridHistorico = nullptr;
    QLabel* m_labelDiag = nullptr;
    QLabel* m_labelDataDiag = nullptr;
    QPlainTextEdit* m_memoDiagnostico = nullptr;
    QLabel* m_labelProv = nullptr;
    QLabel* m_labelDataProv = nullptr;
    QPlainTextEdit* m_memoProvidencia = nullptr;
    QLabel* m_labelPeriodoColeta = nullptr;
    QSpinBox* m_spinDiasColeta = nullptr;
    ScaledPhoto* m_foto = nullptr;
    QLabel* m_avisoSemCadastro = nullptr;
};

} // namespace qb::app
