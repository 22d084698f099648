/*
 * Turns the platform's print results into the Portuguese messages shown to the player.
 * texto_do_relatorio maps one result's status to a single sentence. For the three statuses where
 * the report was kept as a PDF instead of printed, it first asks motivo why. mensagem_da_impressao
 * folds a batch of results into one message: the saved PDFs are grouped under their folder, and
 * each failure's own text follows. A printer's refusal is also sent to the teacher's log, and a
 * layout error is logged once per file and line.
 */
#include "agenda/impressao.h"

#include "platform/log.h"

namespace agenda {

namespace {

using platform::ReportStatus;

// Quote characters already inside s are left as they are.
std::string entre_aspas(const std::string& s) { return "\"" + s + "\""; }

// Keeps what follows the last slash or backslash, so both separators work: "C:\rel\a.lay" gives
// "a.lay", and a path with neither comes back whole.
std::string nome_do_arquivo(const std::string& caminho) {
    const auto barra = caminho.find_last_of("/\\");
    return barra == std::string::npos ? caminho : caminho.substr(barra + 1);
}

// Why a report kept as its PDF did not go to the printer.
std::string motivo(const platform::ReportResult& r) {
    // Any status other than the two named, SavedNoPrinter included, gets the "no printer"
    // sentence. Both public functions call this, so a refused report is logged each time either
    // one builds its text.
    switch (r.status) {
        case ReportStatus::SavedRefused:
            platform::LogForTeacher("impressao-recusada-" + r.destination + "-" + r.detail,
                                    "A impressora " + r.destination + " recusou um relatório: " + r.detail);
            return "A impressora " + entre_aspas(r.destination) + " não aceitou a impressão.";
        case ReportStatus::SavedNoAnswer: return "A impressora não respondeu.";
        default: return "Não há impressora disponível.";
    }
}

}  // namespace

// Failed, and any status value not listed, leave the switch and get the generic sentence at the
// end with r.detail.
std::string texto_do_relatorio(const platform::ReportResult& r) {
    switch (r.status) {
        case ReportStatus::Printed:
            return "O relatório " + entre_aspas(r.title) + " foi enviado para a impressora " + r.destination + ".";
        case ReportStatus::SavedNoPrinter:
        case ReportStatus::SavedRefused:
        case ReportStatus::SavedNoAnswer:
            // The reason comes first, as in: A impressora não respondeu. O relatório "Notas" foi
            // salvo no arquivo /d/notas.pdf.
            return motivo(r) + " O relatório " + entre_aspas(r.title) + " foi salvo no arquivo " + r.pdfPath + ".";
        case ReportStatus::NoWindow: return "A impressão precisa da janela do programa aberta.";
        case ReportStatus::LayoutNotFound:
            return "O modelo de relatório não foi encontrado: " +
                   (r.file.empty() ? std::string("(nenhum arquivo indicado)") : r.file);
        case ReportStatus::LayoutUnreadable: return "Não foi possível ler o modelo de relatório " + r.file + ".";
        case ReportStatus::LayoutError:
            // The key joins file and line, so each distinct layout error is logged once. The log
            // gets the full path and the detail; the player sees only the file's name and the
            // line.
            platform::LogOnce("relatorio-modelo-" + r.file + "-" + std::to_string(r.line),
                              "Modelo de relatório " + r.file + ", linha " + std::to_string(r.line) + ": " + r.detail);
            return "O modelo de relatório " + nome_do_arquivo(r.file) + " tem um erro na linha " +
                   std::to_string(r.line) + ".";
        case ReportStatus::ValueMissing:
            return "O relatório " + entre_aspas(r.title) + " precisa do valor {" + r.name + "}, que não foi informado.";
        case ReportStatus::NoDatabase:
            return "O relatório " + entre_aspas(r.title) + " não indica o banco de dados de onde lê as tabelas.";
        case ReportStatus::DatabaseNotFound: return "O banco de dados do relatório não foi encontrado: " + r.file;
        case ReportStatus::DatabaseUnreadable:
            return "Não foi possível ler o banco de dados do relatório: " + r.detail;
        case ReportStatus::TableMissing:
            return "A tabela " + entre_aspas(r.name) + " não existe no banco de dados " + r.file + ".";
        case ReportStatus::FieldMissing:
            return "O campo " + entre_aspas(r.name) + " não existe na tabela " + entre_aspas(r.table) + ".";
        case ReportStatus::BadPdfName:
            return "O nome do arquivo PDF do relatório " + entre_aspas(r.title) + " não é um nome simples: " + r.name;
        case ReportStatus::PdfNotWritable:
            // Why the system refused the file (a full disk...), when known.
            if (!r.detail.empty()) return "O relatório " + entre_aspas(r.title) + " não foi salvo. " + r.detail;
            return "Não foi possível gravar o arquivo " + r.pdfPath + ". Veja se ele não está aberto em outro programa.";
        case ReportStatus::Failed: break;
    }
    return "Não foi possível imprimir o relatório: " + r.detail;
}

// Results that are not ok add their text after the saved ones, one per line. Printed results add
// nothing. For saved PDFs, each distinct reason appears once, in first-seen order. The folder
// shown is the last saved PDF's. File names follow, one per line. Two PDFs saved after "A
// impressora não respondeu." give: A impressora não respondeu. Os relatórios foram salvos na pasta
// /d:, then a.pdf and b.pdf on lines of their own.
std::string mensagem_da_impressao(const std::vector<platform::ReportResult>& feitos) {
    std::string motivos, pasta, arquivos, falhas;
    int salvos = 0;
    for (const auto& r : feitos) {
        if (!r.ok()) {
            falhas += "\n" + texto_do_relatorio(r);
        } else if (r.pdf()) {
            const std::string m = motivo(r);
            // A reason already found in the text is not added again.
            if (motivos.find(m) == std::string::npos) motivos += m + " ";
            const auto barra = r.pdfPath.find_last_of("/\\");
            // A path with no separator gives an empty folder and keeps the whole path as the file
            // name.
            pasta = r.pdfPath.substr(0, barra == std::string::npos ? 0 : barra);
            arquivos += "\n" + r.pdfPath.substr(barra == std::string::npos ? 0 : barra + 1);
            ++salvos;
        }
    }
    std::string msg;
    if (salvos > 0)
        msg = motivos + (salvos > 1 ? "Os relatórios foram salvos na pasta " : "O relatório foi salvo na pasta ") +
              pasta + ":" + arquivos;
    msg += falhas;
    // With no saved PDF, the message would start with the first failure's newline, which is
    // dropped here. An empty list yields an empty string.
    if (!msg.empty() && msg.front() == '\n') msg.erase(0, 1);
    return msg;
}

}  // namespace agenda
