#pragma once

#include <QString>
#include <QStringList>

namespace qb::core {

// What a click in a list or tree resolves to: the machine's folder name and the
// registry file path handed to the registry window (backslash-separated, as the
// root text and the machine names are written).
struct DestinoCadastro {
    QString NomeMaquina;
    QString NomeCadastro;
    friend bool operator==(const DestinoCadastro&, const DestinoCadastro&) = default;
};

// A grid cell naming a machine folder below the root (an empty cell names the root).
DestinoCadastro AbreCadastroDaGrade(const QString& raiz, const QString& maquina);

// A node of the detail tree or a point tree; textos holds the node's text first,
// then each ancestor's up to the top level (the invisible root excluded).
DestinoCadastro AbreCadastroDaArvore(const QString& raiz, const QStringList& textos);

// A node of the defect tree (same textos order): the defect label and level word
// above the machine levels are dropped.
DestinoCadastro CadastroDaArvoreDefeitos(const QString& raiz, const QStringList& textos);

// Root text with a backslash appended unless it ends in one.
QString ComBarra(const QString& s);

} // namespace qb::core
