#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace qb::core {

// Files the program writes for the user (CSV, PDF): whole or not at all, and a
// failure told in Portuguese with what to do about it.
//
// A regular file (or a new one) is written to a temporary beside it, then
// renamed over it: a failure leaves the earlier file as it was and removes
// the temporary. A name that is a link writes the file it points to. A name
// that is neither a regular file nor a folder (a device such as /dev/stdout,
// a pipe) is written in place, as it cannot be replaced.

// Returns an empty text on success, otherwise "Não foi possível gravar FILE."
// and MotivoFalhaGravacao as a sentence.
QString GravaArquivo(const QString& arquivo, const QByteArray& conteudo);

struct ArquivoGravado {
    QString Caminho;
    QByteArray Conteudo;
};

// Writes a set of files as one: every one to its temporary first, and only
// when all were written whole are they renamed into place. A failure while
// writing (a full disk) removes the temporaries and leaves every earlier file
// as it was. A rename can fail only after the writes (the folder is the same
// and needs no space): the files renamed before it stay new. Returns the first
// error as GravaArquivo words it, or an empty text.
QString GravaArquivos(const QList<ArquivoGravado>& arquivos);

// Why the system refused to write or create something, from its error code
// (errno's value, as std::errc names it), in Portuguese, followed by what the
// user can do ("o disco está cheio: libere espaço e tente de novo"). Code 0
// (unknown) gives a general advice.
QString MotivoFalhaGravacao(int codigo);

// "what failed. Why: what to do." from what failed ("Não foi possível gravar
// FILE") and the system's error code, as MotivoFalhaGravacao words it.
QString FalhaDeGravacao(const QString& oQue, int codigo);

} // namespace qb::core
