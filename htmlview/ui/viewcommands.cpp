// The view's commands: clipboard, zoom, regenerate, archived text, regional
// settings, save as and export, and the formatting commands of the text-edit
// mode, with their update handlers and the edit-mode context menu.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QTimer>
#include <QWebEnginePage>
#include <memory>

#include "htmlview/editcommands.h"
#include "htmlview/fontsize.h"
#include "htmlview/pagescripts.h"
#include "htmlview/pictures.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview/ui/webengine.h"
#include "htmlview/viewglobals.h"
#include "model/choosefile.h"
#include "model/datafolders.h"
#include "model/templateroot.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

// The engine's own action for a clipboard or selection command.
bool WebActionOf(int idm, QWebEnginePage::WebAction& action)
{
    switch (idm) {
    case IdmCopy: action = QWebEnginePage::Copy; return true;
    case IdmCut: action = QWebEnginePage::Cut; return true;
    case IdmPaste: action = QWebEnginePage::Paste; return true;
    case IdmSelectAll: action = QWebEnginePage::SelectAll; return true;
    case IdmClearSelection: action = QWebEnginePage::Unselect; return true;
    case IdmUndo: action = QWebEnginePage::Undo; return true;
    default: return false;
    }
}

CTervikView::CommandStatus StatusFrom(const QVariant& result)
{
    CTervikView::CommandStatus status;
    const QVariantMap map = result.toMap();
    status.supported = map.value(QStringLiteral("supported")).toBool();
    status.enabled = map.value(QStringLiteral("enabled")).toBool();
    status.latched = map.value(QStringLiteral("latched")).toBool();
    const QVariant value = map.value(QStringLiteral("value"));
    if (value.typeId() == QMetaType::QString)
        status.value = value.toString();
    return status;
}

// A font family as the engine reports it ("\"Times New Roman\"") for the box.
QString FamilyText(QString family)
{
    family = family.trimmed();
    if (family.size() >= 2 && (family.startsWith(QLatin1Char('"')) || family.startsWith(QLatin1Char('\''))) &&
        family.endsWith(family.at(0)))
        family = family.mid(1, family.size() - 2);
    return family;
}

// The face's style of the weight and slant (an oblique one counts as
// slanted): the one of the plainest name («Book» before «Condensed»); empty
// when the face has none.
QString StyleOfFace(const QString& family, bool bold, bool italic)
{
    QString found;
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont font = QFontDatabase::font(family, style, 12);
        if ((font.weight() >= QFont::Bold) == bold && font.italic() == italic &&
            font.weight() >= QFont::Normal && (found.isEmpty() || style.size() < found.size()))
            found = style;
    }
    return found;
}

// The font dialog keeps the weight and slant of the text when another face is
// picked: the new face's style of that weight and slant, or its regular one
// (the dialog by itself takes the new face's first style, an oblique one for
// some). A style the user picks is the one kept from then on.
void KeepStyleAcrossFaces(QFontDialog& dialog)
{
    struct Kept {
        QString family;
        bool bold = false;
        bool italic = false;
        bool adjusting = false;
    };
    auto kept = std::make_shared<Kept>();
    const QFont start = dialog.currentFont();
    kept->family = start.family();
    kept->bold = start.bold();
    kept->italic = start.italic();
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, &dialog, [&dialog, kept](const QFont& font) {
        if (kept->adjusting)
            return;
        if (font.family() == kept->family) {
            kept->bold = font.bold();
            kept->italic = font.italic();
            return;
        }
        kept->family = font.family();
        QString style = StyleOfFace(font.family(), kept->bold, kept->italic);
        if (style.isEmpty())
            style = StyleOfFace(font.family(), false, false);
        if (style.isEmpty() || style == font.styleName())
            return;
        QFont adjusted = font;
        adjusted.setStyleName(style);
        kept->adjusting = true;
        dialog.setCurrentFont(adjusted);
        kept->adjusting = false;
    });
}

bool IsBeingEdited(QComboBox* box) { return box->hasFocus() || (box->view() && box->view()->isVisible()); }

} // namespace

// ---- command routing ----------------------------------------------------------------------

bool CTervikView::OnCommand(int id)
{
    g_pActiveDoc = m_pDocument;
    const bool programB = IsProgramB();
    if (!programB && s_programA && (this->*s_programA->onCommand)(id))
        return true;
    if (programB && s_programB && (this->*s_programB->onCommand)(id))
        return true;
    switch (id) {
    case Cmd(CommandId::EditCopy):
    case Cmd(CommandId::EditCopyA): OnEditCopy(); return true;
    case Cmd(CommandId::EditCut):
    case Cmd(CommandId::EditCutA): OnEditCut(); return true;
    case Cmd(CommandId::EditPaste): OnEditPaste(); return true;
    case Cmd(CommandId::EditSelectAll): OnEditSelectAll(); return true;
    case Cmd(CommandId::Regenerate): OnRegenerate(); return true;
    case Cmd(CommandId::EditArchivedText): OnEditArchivedText(); return true;
    case Cmd(CommandId::RegionalSettings):
    case Cmd(CommandId::Protection): OnRegionalSettings(); return true;
    case Cmd(CommandId::BinderFieldsByBody): OnBinderFieldsByBody(); return true;
    case Cmd(CommandId::NextDialog):
    case Cmd(CommandId::PreviousDialog): OnNextPrevious(); return true;
    case Cmd(CommandId::SaveAs): OnSaveAs(); return true;
    case Cmd(CommandId::Export):
    case Cmd(CommandId::ExportWord):
    case Cmd(CommandId::ExportA): ExportDocument(ExportWord); return true;
    case Cmd(CommandId::ExportExcel): ExportDocument(ExportExcel); return true;
    case Cmd(CommandId::ExportBrowser): ExportDocument(ExportWeb); return true;
    case Cmd(CommandId::InsertImage): OnInsertImage(); return true;
    case Cmd(CommandId::ReadFontSize): OnReadFontSize(); return true;
    default: break;
    }
    if (programB) {
        switch (id) {
        case Cmd(CommandId::ZoomIn): OnZoomIn(); return true;
        case Cmd(CommandId::Zoom100): OnZoom100(); return true;
        case Cmd(CommandId::ZoomOut): OnZoomOut(); return true;
        // Page set-up, print and preview of program B's "Печать" menu.
        case Cmd(CommandId::FilePageSetup): NewPageSetup(); return true;
        case Cmd(CommandId::FilePrint): NewPrintMy(); return true;
        case Cmd(CommandId::FilePrintPreview): ViewServices().PrintPreview(*this); return true;
        default: break;
        }
    } else {
        // Program A's zoom lives in its "Window" menu.
        switch (id) {
        case Cmd(CommandId::WindowNew): OnZoomIn(); return true;
        case Cmd(CommandId::WindowArrange): OnZoom100(); return true;
        case Cmd(CommandId::WindowSplit): OnZoomOut(); return true;
        default: break;
        }
    }
    if (const int toggle = ToggleCommandEditId(id)) {
        ExecuteEditCommand(toggle);
        return true;
    }
    const int mapped = GetDHtmlCommandMapping(id);
    if (mapped < 0)
        return false;
    if (mapped == IdmFont)
        OnFontDialog();
    else if (!ExecuteIfEnabled(mapped))
        ExecuteEditCommand(mapped);
    return true;
}

int CTervikView::GetDHtmlCommandMapping(int id) const
{
    for (const HtmlEditCommand* row = HtmlEditCommands(); row->editCommand != 0; ++row)
        if (row->menuCommand == id)
            return row->editCommand;
    return -1;
}

bool CTervikView::ExecHandler(int /*id*/)
{
    // No row of the command maps has a handler of its own.
    return false;
}

void CTervikView::UpdateCommand(int id, QAction* action)
{
    if (!action || !m_pDocument)
        return;
    const int kind = m_pDocument->documentKind;
    const int storedMode = StoredViewMode(m_pDocument->body);
    if (!IsProgramB() && s_programA && (this->*s_programA->updateCommand)(id, action))
        return;
    if (IsProgramB() && s_programB && (this->*s_programB->updateCommand)(id, action))
        return;
    QPointer<QAction> target(action);
    if (const int toggle = ToggleCommandEditId(id)) {
        // Only the check mark; the control stays enabled.
        action->setCheckable(true);
        QueryCommandStatus(toggle, [target](const CommandStatus& status) {
            if (target)
                target->setChecked(status.latched);
        });
        return;
    }
    switch (id) {
    case Cmd(CommandId::EditCopy):
    case Cmd(CommandId::EditCopyA): action->setEnabled(IsEditCommandEnabled(IdmCopy)); return;
    case Cmd(CommandId::EditCut):
    case Cmd(CommandId::EditCutA): action->setEnabled(IsEditCommandEnabled(IdmCut)); return;
    case Cmd(CommandId::EditPaste):
    case Cmd(CommandId::EditSelectAll):
        if (kind == DocKindArchivedText) {
            action->setVisible(true);
            action->setEnabled(IsEditCommandEnabled(id == Cmd(CommandId::EditPaste) ? IdmPaste : IdmSelectAll));
        } else {
            action->setVisible(false);
        }
        return;
    case Cmd(CommandId::EditArchivedText):
        if (kind == DocKindArchivedText) {
            action->setVisible(true);
            action->setCheckable(true);
            action->setChecked(storedMode == ViewModeEditText);
        } else {
            action->setVisible(false);
        }
        return;
    case Cmd(CommandId::SaveToBinder):
    case Cmd(CommandId::SaveToBinder2):
        if (kind == DocKindArchivedText && storedMode == ViewModeEditText)
            action->setEnabled(m_pDocument->IsModified());
        else if (HoldsUnfiledText())
            action->setEnabled(true); // the text kept from «Правка» can be filed
        else
            action->setEnabled(kind != DocKindArchivedText && kind != DocKindRegister && kind != DocKindExtract);
        return;
    case Cmd(CommandId::FontFaceLabel):
    case Cmd(CommandId::FontSizeLabel): action->setEnabled(true); return;
    default: return;
    }
}

// ---- clipboard and selection ------------------------------------------------------------

bool CTervikView::IsEditCommandEnabled(int idm) const
{
    QWebEnginePage::WebAction webAction;
    if (!m_page || !HasPage() || !WebActionOf(idm, webAction))
        return false;
    QAction* action = m_page->action(webAction);
    return action && action->isEnabled();
}

bool CTervikView::ExecuteIfEnabled(int idm)
{
    QWebEnginePage::WebAction webAction;
    if (!WebActionOf(idm, webAction) || !IsEditCommandEnabled(idm))
        return false;
    m_page->triggerAction(webAction);
    return true;
}

void CTervikView::OnEditCopy() { ExecuteIfEnabled(IdmCopy); }

void CTervikView::OnEditCut() { ExecuteIfEnabled(IdmCut); }

void CTervikView::OnEditPaste() { ExecuteIfEnabled(IdmPaste); }

void CTervikView::OnEditSelectAll() { ExecuteIfEnabled(IdmSelectAll); }

// ---- zoom ---------------------------------------------------------------------------------

void CTervikView::SetZoom(int percentage, CTervikView* view)
{
    if (!g_browserIs7OrLater || !view)
        return;
    view->setZoomFactor(qBound(kZoomMin, percentage, kZoomMax) / 100.0);
}

void CTervikView::OnZoomIn()
{
    if (!g_browserIs7OrLater)
        return;
    g_appState.zoom = ZoomInStep(g_appState.zoom);
    SetZoom(g_appState.zoom, this);
}

void CTervikView::OnZoom100()
{
    SetZoom(100, this);
    g_appState.zoom = 100;
}

void CTervikView::OnZoomOut()
{
    g_appState.zoom = ZoomOutStep(g_appState.zoom);
    SetZoom(g_appState.zoom, this);
}

// ---- regenerate, archived text, regional settings ---------------------------------------------

bool CTervikView::OnRegenerate()
{
    if (!m_pDocument)
        return false;
    CTervikDoc& doc = *m_pDocument;
    g_pActiveDoc = &doc;
    if (doc.documentKind != DocKindArchivedText) {
        // Dropping a kept hand-edited text changes the document; nothing
        // here makes it unchanged (only a write does).
        if (m_bTextKept)
            doc.m_bEditBufferChanged = 1;
        m_bTextKept = 0;
        doc.body.bodyTree.header.text4.clear();
    } else {
        // A hand edit kept with no record behind it goes as well.
        if (doc.m_nArchivedId <= 0)
            m_bTextKept = 0;
        doc.body.bodyTree.header.text4 = doc.LoadArchivedText(doc.m_nArchivedId, 1);
    }
    if (doc.documentKind == DocKindRegister) {
        StreamHtml(doc.ComposePrintHtml(0));
        return true;
    }
    RefreshBody(1);
    // Nothing stays selected: the caret stands at the start of the new text,
    // where typed keys go.
    if (!HasPage())
        return false;
    RunScript(QStringLiteral("(window.__tervik && window.__tervik.caretToStart ? window.__tervik.caretToStart() : false)"));
    return true;
}

void CTervikView::OnEditArchivedText()
{
    if (!m_pDocument)
        return;
    g_appState.developMode = 0;
    g_appState.highlightText = 0;
    CTervikDoc& doc = *m_pDocument;
    if (doc.documentKind == DocKindArchivedText)
        doc.body.bodyTree.header.text4 = doc.WrapTextForEditing(doc.LoadArchivedText(doc.m_nArchivedId, 1), 1);
    LoadPage(ViewModeEditText);
}

void CTervikView::OnRegionalSettings()
{
    if (!m_pDocument || !ViewServices().RunRegionalSettings(*this))
        return;
    if (IsProgramB()) {
        m_bPageLoaded = 0;
        RefreshBody(0);
        m_pDocument->m_bEditBufferChanged = 1;
        m_pDocument->AutoSave();
    } else if (m_nViewMode != ViewModeEditText) {
        RefreshBody(0);
    }
}

void CTervikView::OnNextPrevious()
{
    // Posted: the last question dialog runs after this command has returned.
    QPointer<CTervikView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            ViewServices().RunLastQuestions(*self);
    });
}

void CTervikView::OnBinderFieldsByBody()
{
    if (m_pDocument && StoredKind(m_pDocument->body) == DocKindRegister)
        Stolbzy();
}

// ---- save as and export ------------------------------------------------------------------

void CTervikView::OnSaveAs()
{
    if (!m_pDocument)
        return;
    g_pActiveDoc = m_pDocument;
    const QString path =
        ViewServices().AskSaveAsPath(this, SuggestedSaveAsName(m_pDocument->GetTitle()), SaveAsStartFolder());
    SaveAs(path);
}

bool CTervikView::SaveAs(const QString& path)
{
    if (!m_pDocument || path.isEmpty())
        return false;
    return SaveDocumentAs(*m_pDocument, path, [this] { return GetPageHtml(); });
}

QString CTervikView::ExportDocument(int type)
{
    if (!m_pDocument)
        return QString();
    g_pActiveDoc = m_pDocument;
    const QString folder = g_dataFolders.tempFolder;
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    QString path;
    const QString text =
        ExportDocumentToFolder(*m_pDocument, type, [this] { return GetPageHtml(); }, folder, m_nExportCount, &path);
    if (path.isEmpty())
        return QString();
    m_exports.Remember(path);
    m_lastExportPath = path;
    ViewServices().OpenExportedFile(path);
    return text;
}

// ---- formatting -------------------------------------------------------------------------

void CTervikView::ExecuteEditCommand(int idm, const QVariant& value, std::function<void(bool)> done)
{
    if (idm == IdmFontSizePoints) {
        m_domDocument.Attach(this);
        m_domDocument.ExecCommand(idm, value, true, std::move(done));
        return;
    }
    const QString name = ExecCommandName(idm);
    if (name.isEmpty() || !HasPage()) {
        if (done)
            done(false);
        return;
    }
    const QString argument = value.isValid() ? ScriptString(value.toString()) : QStringLiteral("undefined");
    const QString script =
        QStringLiteral("(window.__tervik ? window.__tervik.exec(%1, %2) : false)").arg(ScriptString(name), argument);
    RunScript(script, [done](const QVariant& result) {
        if (done)
            done(result.toBool());
    });
}

void CTervikView::QueryCommandStatus(int idm, std::function<void(const CommandStatus&)> done)
{
    const QString name = ExecCommandName(idm);
    if (name.isEmpty() || !HasPage()) {
        done(CommandStatus());
        return;
    }
    RunScript(QStringLiteral("(window.__tervik ? window.__tervik.status(%1) : null)").arg(ScriptString(name)),
              [done](const QVariant& result) { done(StatusFrom(result)); });
}

void CTervikView::UpdateFontFace(QComboBox* box)
{
    if (!box)
        return;
    box->setEnabled(true);
    // While the user types or picks, the box is theirs: the name is applied
    // once, when chosen (the main window runs IdmFontName then), never on an
    // update pass.
    if (IsBeingEdited(box))
        return;
    QPointer<QComboBox> target(box);
    QueryCommandStatus(IdmFontName, [target](const CommandStatus& status) {
        if (target && !IsBeingEdited(target))
            target->setEditText(status.enabled ? FamilyText(status.value) : QString());
    });
}

void CTervikView::UpdateFontSize(QComboBox* box)
{
    if (!box)
        return;
    box->setEnabled(true);
    m_domDocument.Attach(this);
    // As with the face: a size is applied once, when chosen (the main window
    // runs IdmFontSizePoints then), never on an update pass.
    if (IsBeingEdited(box))
        return;
    QPointer<QComboBox> target(box);
    m_domDocument.GetSelectionFontSize([target](int points) {
        if (target && !IsBeingEdited(target) && IsSelectableFontSize(points))
            target->setEditText(QString::asprintf("%d", points));
    });
}

void CTervikView::KeepFontTarget()
{
    if (HasPage())
        RunScript(QStringLiteral("(window.__tervik ? window.__tervik.keepFontTarget() : false)"));
}

void CTervikView::ApplyFontToTarget(int idm, const QVariant& value, std::function<void(bool)> done)
{
    QString apply;
    if (idm == IdmFontName && !value.toString().isEmpty())
        apply = QStringLiteral("window.__tervik.exec('fontName', %1)").arg(ScriptString(value.toString()));
    else if (idm == IdmFontSizePoints && value.typeId() == QMetaType::Int && IsSelectableFontSize(value.toInt()))
        apply = QStringLiteral("window.__tervik.setFontSize(%1)").arg(ScriptString(PointSizeText(unsigned(value.toInt()))));
    if (apply.isEmpty() || !HasPage()) {
        if (done)
            done(false);
        return;
    }
    // One script: no click or key comes between the kept selection's return
    // and the command.
    RunScript(QStringLiteral("(window.__tervik ? window.__tervik.onFontTarget(function () { return %1; }) : false)")
                  .arg(apply),
              [done](const QVariant& result) {
                  if (done)
                      done(result.toBool());
              });
}

void CTervikView::OnInsertImage()
{
    if (m_nViewMode != ViewModeEditText || !m_pDocument)
        return;
    const QString path = ChooseTemplateOrPictureFile(this, 2, g_dataFolders.picturesFolder);
    if (path.isEmpty())
        return;
    if (!IsServablePicture(path, PictureFolders(m_pDocument->filePath))) {
        ShowMessage(QStringLiteral("Рисунок должен находиться в папке рисунков: ") + g_dataFolders.picturesFolder,
                    MsgButtons::Ok);
        return;
    }
    ExecuteEditCommand(IdmImage, path);
}

void CTervikView::OnReadFontSize()
{
    m_domDocument.Attach(this);
    m_domDocument.GetSelectionFontSize([](int) {});
}

void CTervikView::OnFontDialog()
{
    if (m_nViewMode != ViewModeEditText)
        return;
    // The dialog opens at the selection's font: its face, size, and whether it
    // is bold, italic and underlined (each answer comes from the page in turn).
    struct SelectionFont {
        QString family;
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };
    auto shown = std::make_shared<SelectionFont>();
    QPointer<CTervikView> self(this);
    const auto latched = [self, shown](int idm, bool SelectionFont::*flag, std::function<void()> next) {
        if (!self)
            return;
        self->QueryCommandStatus(idm, [shown, flag, next](const CommandStatus& status) {
            (*shown).*flag = status.enabled && status.latched;
            next();
        });
    };
    const auto openDialog = [self, shown](int points) {
        if (!self)
            return;
        QFont initial;
        if (!shown->family.isEmpty()) {
            // A face the machine lacks («Times New Roman») opens at the face
            // that stands in for it on the page («Liberation Serif»).
            QString family = shown->family;
            if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive))
                family = QFontInfo(QFont(family)).family();
            initial.setFamily(family);
        }
        if (points > 0)
            initial.setPointSize(points);
        initial.setBold(shown->bold);
        initial.setItalic(shown->italic);
        initial.setUnderline(shown->underline);
        // The dialog finds its style by the style's translated name, which
        // matches «Полужирный курсив» as well as «Полужирный»: it is named by
        // the font's own style name of that weight and slant.
        initial.setStyleName(StyleOfFace(initial.family(), shown->bold, shown->italic));
        QFontDialog dialog(self);
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        dialog.setWindowTitle(QStringLiteral("Шрифт"));
        dialog.setCurrentFont(initial);
        KeepStyleAcrossFaces(dialog);
        if (dialog.exec() != QDialog::Accepted || !self)
            return;
        const QFont font = dialog.selectedFont();
        // Only what the user changed is applied (a command toggles its
        // style), all of it as one step of the page's Undo.
        QVariantList commands;
        const auto add = [&commands](const QString& name, const QString& value = QString()) {
            commands.append(QVariant(QVariantList{name, value}));
        };
        if (font.family() != initial.family())
            add(QStringLiteral("fontName"), font.family());
        if (font.pointSize() > 0 && font.pointSize() != points)
            add(QStringLiteral("fontSizeText"), PointSizeText(unsigned(font.pointSize())));
        if (font.bold() != shown->bold)
            add(QStringLiteral("bold"));
        if (font.italic() != shown->italic)
            add(QStringLiteral("italic"));
        if (font.underline() != shown->underline)
            add(QStringLiteral("underline"));
        if (!commands.isEmpty())
            self->RunScript(QStringLiteral("(window.__tervik ? window.__tervik.execAsOne(%1) : false)")
                                .arg(QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(commands))
                                                           .toJson(QJsonDocument::Compact))));
    };
    QueryCommandStatus(IdmFontName, [self, shown, latched, openDialog](const CommandStatus& face) {
        // The engine reports the face as written in the page's style: the
        // first of a list, without its quotes.
        shown->family = FamilyText(face.value.section(QLatin1Char(','), 0, 0));
        latched(IdmBold, &SelectionFont::bold, [self, latched, openDialog] {
            latched(IdmItalic, &SelectionFont::italic, [self, latched, openDialog] {
                latched(IdmUnderline, &SelectionFont::underline, [self, openDialog] {
                    if (!self)
                        return;
                    self->m_domDocument.Attach(self);
                    self->m_domDocument.GetSelectionFontSize(openDialog);
                });
            });
        });
    });
}

void CTervikView::ShowEditContextMenu(const QPoint& globalPos)
{
    struct Item {
        int id; // 0: separator
        const char* text;
        int idm;
    };
    static const Item itemsB[] = {
        {Cmd(CommandId::EditCut), "Вырезать\tCtrl+X", IdmCut},
        {Cmd(CommandId::EditCopy), "Копировать\tCtrl+C", IdmCopy},
        {Cmd(CommandId::EditPaste), "Вставить\tCtrl+V", IdmPaste},
        {0, nullptr, 0},
        {32912, "&Шрифт...", 0},
        {0, nullptr, 0},
        {32913, "Отменить", IdmUndo},
    };
    static const Item itemsA[] = {
        {Cmd(CommandId::EditCutA), "Вырезать\tCtrl+X", IdmCut},
        {Cmd(CommandId::EditCopyA), "Копировать\tCtrl+C", IdmCopy},
        {32834, "Вставить\tCtrl+V", IdmPaste},
        {0, nullptr, 0},
        {32843, "Выделить все\tCtrl+A", IdmSelectAll},
        {0, nullptr, 0},
        {32845, "Шрифт", 0},
        {0, nullptr, 0},
        {32849, "Отменить  \tAlt+Backspace", IdmUndo},
    };
    // Program A's inserts, in a submenu after the editing commands.
    static const Item insertsA[] = {
        {32855, "Из базы данных", 0},
        {32856, "Из списка фрагментов", 0},
        {32857, "Из сборника пунктов", 0},
    };
    QMenu menu(this);
    const bool programB = IsProgramB();
    const Item* begin = programB ? itemsB : itemsA;
    const Item* end = programB ? std::end(itemsB) : std::end(itemsA);
    for (const Item* item = begin; item != end; ++item) {
        if (item->id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromUtf8(item->text));
        action->setData(item->id);
        // Program A greys the rows of its command map by the engine's status.
        if (!programB && item->idm != 0 && item->idm != IdmUndo)
            action->setEnabled(IsEditCommandEnabled(item->idm));
    }
    if (!programB) {
        menu.addSeparator();
        QMenu* inserts = menu.addMenu(QStringLiteral("Специальная вставка"));
        for (const Item& item : insertsA)
            inserts->addAction(QString::fromUtf8(item.text))->setData(item.id);
    }
    QAction* chosen = menu.exec(globalPos);
    if (chosen)
        OnCommand(chosen->data().toInt());
}
