/*
 * Puts a loaded model into two outputs: EscreveModeloJson writes the machine tree and the lists as
 * members of an object the caller has already opened on the writer, and ResumoTexto builds a plain
 * text summary from the same model and from the statistics CriaEstatistica computes. Each small
 * helper writes one keyed member, so the writer's opening and closing calls have to stay in step.
 */
#include "report/Relatorio.h"

#include "report/TextoRelatorio.h"
#include "summary/Estatistica.h"

namespace qb::core {

namespace {
void lista(JsonEscrita& w, const QString& chave, const ListaTexto& l) {
    w.Chave(chave).AbreLista();
    for (const QString& s : l.Itens())
        w.Texto(s);
    w.FechaLista();
}
void lista(JsonEscrita& w, const QString& chave, const ListaSegmentos& l) {
    w.Chave(chave).AbreLista();
    l.ParaCada([&](const QString& s) { w.Texto(s); });
    w.FechaLista();
}
// Pairs names with counts by position; a name with no count at its position gets 0, and the count
// text is read as a whole number (0 when it is not one).
void tally(JsonEscrita& w, const QString& chave, const ListaTexto& nomes, const ListaTexto& cont) {
    w.Chave(chave).AbreLista();
    for (int i = 0; i < nomes.Count(); ++i) {
        w.AbreObjeto().Chave(QStringLiteral("Nome")).Texto(nomes[i]);
        w.Chave(QStringLiteral("Contagem")).Inteiro(i < cont.Count() ? cont[i].toLongLong() : 0);
        w.FechaObjeto();
    }
    w.FechaLista();
}

// The files the rebuild could not read: always there, an empty list when none.
void ilegiveis(JsonEscrita& w, const QList<ArquivoIlegivel>& arquivos) {
    w.Chave(QStringLiteral("Ilegiveis")).AbreLista();
    for (const ArquivoIlegivel& a : arquivos) {
        w.AbreObjeto().Chave(QStringLiteral("Arquivo")).Texto(a.Arquivo);
        w.Chave(QStringLiteral("Motivo")).Texto(a.Motivo).FechaObjeto();
    }
    w.FechaLista();
}

} // namespace

void EscreveModeloJson(const Modelo& m, JsonEscrita& w) {
    const QString nome = QStringLiteral("Nome"), estado = QStringLiteral("Estado");
    w.Chave(QStringLiteral("Maquinas")).AbreLista();
    for (const TMaquina& maq : m.Maquinas) {
        // Each level is an object with Nome and Estado and a list of the level below; every
        // AbreObjeto and AbreLista here is matched by a FechaLista or FechaObjeto further down, in
        // reverse order.
        w.AbreObjeto().Chave(nome).Texto(maq.Nome).Chave(estado).Inteiro(maq.Estado);
        w.Chave(QStringLiteral("Ponto")).AbreLista();
        for (const TPonto& p : maq.Ponto) {
            w.AbreObjeto().Chave(nome).Texto(p.Nome).Chave(estado).Inteiro(p.Estado);
            w.Chave(QStringLiteral("Norma")).AbreLista();
            for (const TNorma& n : p.Norma) {
                w.AbreObjeto().Chave(nome).Texto(n.Nome).Chave(estado).Inteiro(n.Estado);
                w.Chave(QStringLiteral("Data_Medida")).AbreLista();
                for (const TData_Medida& d : n.Data_Medida) {
                    // A measurement level has Data in place of Nome.
                    w.AbreObjeto().Chave(QStringLiteral("Data")).Texto(d.Data);
                    w.Chave(estado).Inteiro(d.Estado).Chave(QStringLiteral("Banda")).AbreLista();
                    for (const TBanda& b : d.Banda)
                        w.AbreObjeto()
                            .Chave(nome)
                            .Texto(b.Nome)
                            .Chave(estado)
                            .Inteiro(b.Estado)
                            .FechaObjeto();
                    // Closes the Banda list, then the measurement's object; the pairs below close
                    // Data_Medida, Norma and Ponto the same way.
                    w.FechaLista().FechaObjeto();
                }
                w.FechaLista().FechaObjeto();
            }
            w.FechaLista().FechaObjeto();
        }
        w.FechaLista().FechaObjeto();
    }
    w.FechaLista();
    lista(w, QStringLiteral("ListaDetalhe"), m.ListaDetalhe);
    lista(w, QStringLiteral("ListaDefeitos"), m.ListaDefeitos);
    lista(w, QStringLiteral("ListaAtraso"), m.ListaAtraso);
    // The alert and critical tallies come out as lists of {Nome, Contagem} objects.
    tally(w, QStringLiteral("DefeitosAlerta"), m.DefeitosAlerta, m.ContagemAlerta);
    tally(w, QStringLiteral("DefeitosCritico"), m.DefeitosCritico, m.ContagemCritico);
    ilegiveis(w, m.Ilegiveis);
}

QString ResumoTexto(const Modelo& m) {
    // The one-argument form uses the default QLocale.
    return ResumoTexto(m, QLocale());
}

QString ResumoTexto(const Modelo& m, const QLocale& locale) {
    // Counts machines per alarm state, using each state's value as the index into por.
    int por[4] = {0, 0, 0, 0};
    for (const TMaquina& maq : m.Maquinas)
        ++por[maq.Estado];
    QString s;
    s += QStringLiteral("Máquinas lidas: %1\n").arg(m.Maquinas.size());
    s += QStringLiteral("  Crítico: %1   Alerta: %2   Normal: %3   Sem Alarme: %4\n")
             .arg(por[Critico])
             .arg(por[Alerta])
             .arg(por[Normal])
             .arg(por[SemAlarme]);
    s += QStringLiteral("\nTotais:\n") + TextoTotais(CriaEstatistica(m));
    // Lists machines by name under Crítico, then Alerta; the root machine has an empty name and
    // shows as (raiz).
    for (EstadoAlarme e : {Critico, Alerta}) {
        s += QStringLiteral("\nMáquinas em %1:\n").arg(PalavraEstado(e));
        for (const TMaquina& maq : m.Maquinas)
            if (maq.Estado == e)
                s += QStringLiteral("  %1\n").arg(maq.Nome.isEmpty() ? QStringLiteral("(raiz)")
                                                                     : EscapaControles(maq.Nome));
    }
    s += QStringLiteral("\nColetas em atraso:\n");
    s += TextoAtraso(m.ListaAtraso, locale);
    auto tallyTxt = [&](const QString& titulo, const ListaTexto& n, const ListaTexto& c) {
        // Each defect line is its escaped name and the count text as stored.
        s += QStringLiteral("\nDefeitos em %1:\n").arg(titulo);
        for (int i = 0; i < n.Count(); ++i)
            s += QStringLiteral("  %1: %2\n").arg(EscapaControles(n[i]), c[i]);
    };
    tallyTxt(QStringLiteral("Alerta"), m.DefeitosAlerta, m.ContagemAlerta);
    tallyTxt(QStringLiteral("Crítico"), m.DefeitosCritico, m.ContagemCritico);
    // The count line comes even when there is no file, giving Ilegíveis = 0.
    s += QStringLiteral("\nIlegíveis = %1\n").arg(m.Ilegiveis.size());
    for (const ArquivoIlegivel& a : m.Ilegiveis)
        s += QStringLiteral("  %1: %2\n").arg(a.Arquivo, a.Motivo);
    return s;
}

} // namespace qb::core
