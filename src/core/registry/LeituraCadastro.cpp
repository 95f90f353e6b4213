#include "registry/LeituraCadastro.h"

#include "loading/Json.h"
#include "loading/TextoArquivo.h"
#include "loading/TextoParaNumero.h"
#include "registry/ArquivosCadastro.h"
#include "registry/TextoData.h"

#include <QCollator>

#include <algorithm>

namespace qb::core {

namespace {

using json::Value;

// Walks a list like the rest of the reader (an object stands for its member
// values) and stops at the first element for which f returns false.
template <typename F> void percorre(const Value& lista, F&& f) {
    bool segue = true;
    json::ParaCadaItem(lista, [&](const Value& e) {
        if (segue) segue = f(e);
    });
}

// Registration lines: cells are written as they are read, the column count
// grows with each cell and the row count after each complete line, so the cells
// of a line that fails part-way show only in the grid's first two rows.
void leLinhas(const Value& raiz, CadastroMaquina& c) {
    qsizetype linhas = 2, colunas = 2;
    QList<QStringList> lidas;
    if (const Value* cad = json::Membro(raiz, u"Cadastro")) {
        if (const Value* ls = json::Membro(*cad, u"Linhas")) {
            percorre(*ls, [&](const Value& l) {
                if (!l.IsArray() || l.Empty()) return false;
                lidas.append(QStringList());
                for (const Value& e : l.GetArray()) {
                    const auto t = json::Texto(e);
                    if (!t) return false;
                    lidas.last().append(*t);
                    colunas = std::max(colunas, lidas.last().size());
                }
                linhas = std::max(linhas, lidas.size());
                return true;
            });
        }
    }
    c.Cadastro.clear();
    c.Negrito.clear();
    for (qsizetype r = 0; r < linhas; ++r) {
        QStringList linha = r < lidas.size() ? lidas[r] : QStringList();
        linha.resize(colunas);
        c.Cadastro.append(linha);
        c.Negrito.append(QList<bool>(colunas, false));
    }
}

// Bold flags; a flag for a cell outside the grid shows nothing.
void leNegrito(const Value& raiz, CadastroMaquina& c) {
    const Value* cad = json::Membro(raiz, u"Cadastro");
    const Value* bold = cad ? json::Membro(*cad, u"Bold") : nullptr;
    if (!bold) return;
    qsizetype i = 0;
    percorre(*bold, [&](const Value& l) {
        if (!l.IsArray()) return false;
        qsizetype j = 0;
        for (const Value& e : l.GetArray()) {
            bool b;
            if (e.IsBool())
                b = e.GetBool();
            else if (e.IsNumber())
                b = e.GetDouble() != 0;
            else if (e.IsString())
                b = e.GetStringLength() > 0;
            else
                return false;
            if (i < c.Negrito.size() && j < c.Negrito[i].size()) c.Negrito[i][j] = b;
            ++j;
        }
        ++i;
        return true;
    });
}

void lePeriodo(const Value& raiz, CadastroMaquina& c) {
    const Value* p = json::Membro(raiz, u"PeriodoColeta");
    if (!p) return;
    qint64 v;
    if (p->IsBool())
        v = p->GetBool() ? 1 : 0;
    else if (p->IsUint64() && !p->IsInt64())
        v = 500; // beyond 64-bit signed: still above the top
    else
        v = json::Inteiro(*p);
    c.PeriodoColeta = int(std::clamp<qint64>(v, 0, 500));
}

// A text with its date: the date is read only when the text is there, and a
// date that does not convert leaves the text alone.
void leAnalista(const Value& raiz, const char16_t* chave, const char16_t* chaveData,
                const QLocale& locale, QString& texto, QString& data) {
    const Value* v = json::Membro(raiz, chave);
    if (!v) return;
    const auto t = json::Texto(*v);
    if (!t) return;
    texto = *t;
    const Value* d = json::Membro(raiz, chaveData);
    if (!d) return;
    const auto s = json::Texto(*d);
    if (!s) return;
    const QString sep = locale.decimalPoint();
    const auto dia = ConverteDecimal(*s, sep.isEmpty() ? QChar(u'.') : sep.front());
    if (dia) data = TextoData(*dia, locale);
}

// History: every date grows the grid by a row; titles and descriptions fill
// the rows the dates made and no more.
void leHistorico(const Value& raiz, const QLocale& locale, QList<LinhaHistorico>& linhas) {
    const Value* h = json::Membro(raiz, u"Historico");
    if (!h) return;
    if (const Value* datas = json::Membro(*h, u"Data")) {
        qsizetype r = 0;
        percorre(*datas, [&](const Value& e) {
            const double dia = json::Numero(e);
            const QString t = TextoDataHora(dia, locale);
            if (t.isEmpty()) return false;
            if (r >= linhas.size()) linhas.append(LinhaHistorico{});
            linhas[r].Dia = dia;
            linhas[r].Data = t;
            ++r;
            return true;
        });
    }
    const auto coluna = [&](const char16_t* chave, QString LinhaHistorico::*campo) {
        const Value* lista = json::Membro(*h, chave);
        if (!lista) return;
        qsizetype r = 0;
        percorre(*lista, [&](const Value& e) {
            if (r >= linhas.size()) return false;
            const auto t = json::Texto(e);
            if (!t) return false;
            linhas[r++].*campo = *t;
            return true;
        });
    };
    coluna(u"Titulo", &LinhaHistorico::Titulo);
    coluna(u"Descritivo", &LinhaHistorico::Descritivo);
}

} // namespace

CadastroMaquina LeCadastro(const QString& texto, const QLocale& locale) {
    CadastroMaquina c;
    json::Document doc;
    if (!json::Parse(texto, doc) || !doc.IsObject()) return c;
    leLinhas(doc, c);
    lePeriodo(doc, c);
    leAnalista(doc, u"Providencias", u"DataProvidencias", locale, c.Providencias,
               c.DataProvidencias);
    leAnalista(doc, u"Diagnostico", u"DataDiagnostico", locale, c.Diagnostico, c.DataDiagnostico);
    leNegrito(doc, c);
    leHistorico(doc, locale, c.Historico);
    SortHistMaq(c.Historico, locale);
    return c;
}

void SortHistMaq(QList<LinhaHistorico>& linhas, const QLocale& locale) {
    const auto datadas = std::count_if(linhas.cbegin(), linhas.cend(),
                                       [](const LinhaHistorico& l) { return !l.Data.isEmpty(); });
    if (datadas < 2) return;
    QCollator col(locale);
    col.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(linhas.begin(), linhas.end(),
                     [&](const LinhaHistorico& a, const LinhaHistorico& b) {
                         // an undated row (never next to dated ones in practice) goes last
                         if (a.Data.isEmpty() != b.Data.isEmpty()) return b.Data.isEmpty();
                         if (a.Dia != b.Dia) return a.Dia < b.Dia;
                         if (const int t = col.compare(a.Titulo, b.Titulo)) return t < 0;
                         return col.compare(a.Descritivo, b.Descritivo) < 0;
                     });
}

// nome below raiz as the user reads machine names: '\\' between levels.
static QString RelativoARaiz(const QString& nome, const QString& raiz) {
    QString n = nome, r = raiz;
    n.replace(u'/', u'\\');
    r.replace(u'/', u'\\');
    while (r.endsWith(u'\\'))
        r.chop(1);
    if (n.startsWith(r, Qt::CaseInsensitive) && (n.size() == r.size() || n.at(r.size()) == u'\\'))
        n = n.mid(r.size());
    while (n.startsWith(u'\\'))
        n.remove(0, 1);
    return n;
}

CadastroMaquina AbreCadastro(const QString& nome, const QString& raiz, const QLocale& locale) {
    const ArquivosCadastro a = ResolveCadastro(nome, raiz);
    if (a.Cadastro.isEmpty()) {
        CadastroMaquina vazio;
        if (!nome.isEmpty() && !raiz.isEmpty()) vazio.SemCadastro = RelativoARaiz(nome, raiz);
        return vazio;
    }
    CadastroMaquina c;
    if (const auto bytes = LeBytes(a.Cadastro, kMaximoCadastro))
        c = LeCadastro(DecodificaTexto(*bytes), locale);
    c.Legenda = a.Legenda;
    c.Foto = a.Foto;
    return c;
}

} // namespace qb::core
