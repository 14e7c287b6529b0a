// CMSWord: the connection to Word, the documents, Word's window, the end of
// writing and the automation-error report.
#include "writers/ms_word.h"

#include "platform/code_page.h"
#include "platform/desktop.h"
#include "platform/shell.h"
#include "writers/word_dispatch.h"
#include "writers/word_members.h"

using rpt::word::Args;
using rpt::word::Role;
namespace member = rpt::word::member;
namespace wd = rpt::word::constant;

namespace {

constexpr const char kNoClassMessage[] = "[ Error ] Looks up a CLSID in the registry";
constexpr const char kNoStartMessage[] = "[ Error ] Implements the client side of OLE automation";
constexpr const char kAutomationErrorPrefix[] = "Error in executing Word Automation:\n";
// The title Word's Korean user interface gives a document in compatibility
// mode; kept in UTF-16 and compared in the process's code page.
constexpr char16_t kCompatibilityMode[] = u" [\uD638\uD658 \uBAA8\uB4DC] - ";
constexpr int kWindowRetries = 10;
constexpr DWORD kRetryPause = 1000;
constexpr DWORD kCursorPause = 1000;
constexpr int kStyleNameBuckets = 997;
// The find of Finish deletes one character per hit.  A server that keeps
// answering true must not hold the host forever.
constexpr int kMaxFindHits = 100000;

// The host's wait cursor for the length of a scope.
struct WaitCursor {
  explicit WaitCursor(bool on) : m_on(on) {
    if (m_on) ::BeginWaitCursor();
  }
  ~WaitCursor() {
    if (m_on) ::EndWaitCursor();
  }
  bool m_on;
};

}  // namespace

// ---- construction and destruction ------------------------------------------------

CMSWord::CMSWord(int show, int waitCursor)
    : m_vTrue(static_cast<short>(VARIANT_TRUE), VT_BOOL),
      m_vFalse(static_cast<short>(VARIANT_FALSE), VT_BOOL),
      m_vOptional(static_cast<long>(DISP_E_PARAMNOTFOUND), VT_ERROR),
      m_bStartedWord(false) {
  m_styleNames.InitHashTable(kStyleNameBuckets);
  m_nShow = show;
  AfxOleLockApp();
  try {
    int launched = 0;
    {
      WaitCursor cursor(waitCursor != 0);
      launched = CMSWord::LaunchWordApp();
    }
    m_bLaunched = launched != 0;
    if (m_bLaunched)
      CMSWord::InitWordEnvironment();
    else
      m_bExistWord = false;
  } catch (...) {
    // The destructor does not run for a writer whose construction failed.
    AfxOleUnlockApp();
    throw;
  }
}

CMSWord::~CMSWord() {
  AfxOleUnlockApp();
  m_styleNames.RemoveAll();
  m_vTrue.Clear();
  m_vFalse.Clear();
  m_vOptional.Clear();
  const rpt::word::GenerationTable& generation = Generation();
  for (size_t i = 0; i < generation.releaseCount; ++i) Connection(generation.releaseOrder[i]).ReleaseDispatch();
}

// ---- the generation rule ------------------------------------------------------------

const rpt::word::GenerationTable& CMSWord::Generation() { return rpt::word::GenerationFor(m_nWordVersion); }

int CMSWord::IsOffice97() { return Generation().generation == rpt::word::Generation::kWord97 ? 1 : 0; }

int CMSWord::IsOffice2007orHigher() { return Generation().generation == rpt::word::Generation::kWord2007 ? 1 : 0; }

const rpt::word::LayoutTable& CMSWord::Layout() { return rpt::word::LayoutFor(Generation().generation); }

COleDispatchDriver& CMSWord::Connection(Role role) { return m_connections[static_cast<int>(role)]; }

bool CMSWord::IsRTF() { return false; }

// ---- start-up -------------------------------------------------------------------------

int CMSWord::LaunchWordApp() {
  if (!FindWordVer()) return 0;
  const rpt::word::GenerationTable& generation = Generation();
  const std::u16string progId = rpt::AnsiToUtf16(generation.progId);
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(progId.c_str(), &clsid))) {
    ShowStartupError(kNoClassMessage);
    return 0;
  }
  COleDispatchDriver& application = Connection(Role::kApplication);
  IUnknown* running = nullptr;
  if (SUCCEEDED(GetActiveObject(clsid, nullptr, &running)) && running != nullptr) {
    IDispatch* dispatch = nullptr;
    if (SUCCEEDED(running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))) && dispatch)
      application.AttachDispatch(dispatch);
    running->Release();
  }
  if (application.m_lpDispatch == nullptr) {
    if (!application.CreateDispatch(clsid)) {
      ShowStartupError(kNoStartMessage);
      return 0;
    }
    m_bStartedWord = true;
  }
  if (generation.visibleAtLaunch) rpt::word::PutBool(application, member::kAppVisible, true);
  return 1;
}

void CMSWord::InitWordEnvironment() {
  RunGuarded([this] { PrepareEnvironment(); });
}

void CMSWord::PrepareEnvironment() {
  using namespace rpt::word;
  const GenerationTable& generation = Generation();
  COleDispatchDriver& application = Connection(Role::kApplication);
  COleDispatchDriver& window = Connection(Role::kWindow);
  COleDispatchDriver& view = Connection(Role::kView);
  COleDispatchDriver& zoom = Connection(Role::kZoom);

  ForgetStyleNames();
  TurnOffPrintPreview();
  GetObject(application, member::kAppDocuments, Connection(Role::kDocuments));
  {
    COleDispatchDriver added;
    CallObject(Connection(Role::kDocuments), generation.startAddId, Args().Text(generation.normalTemplate).Bool(false),
               added);
  }
  GetObject(application, member::kAppActiveDocument, Connection(Role::kActiveDocument));
  GetObject(application, member::kAppSelection, Connection(Role::kSelection));
  GetObject(Connection(Role::kActiveDocument), member::kDocActiveWindow, window);
  GetObject(window, member::kWindowView, view);
  PutBool(application, member::kAppVisible, m_nShow != 0);
  GetObject(Connection(Role::kActiveDocument), member::kDocStyles, Connection(Role::kStyles));
  if (m_nShow == 0) return;

  Call(application, member::kAppActivate);
  PutLong(window, member::kWindowWindowState, wd::kMaximize);
  PutLong(application, member::kAppWindowState, wd::kMaximize);
  if (generation.modernWindow) {
    GetObject(view, member::kViewZoom, zoom);
    PutLong(zoom, member::kZoomPercentage, 100);
    PutBool(window, member::kWindowDisplayHorizontalScrollBar, true);
    PutBool(application, member::kAppScreenUpdating, true);
    {
      COleDispatchDriver fields;
      GetObject(Connection(Role::kSelection), member::kSelFields, fields);
      // Its answer (the number of failed updates) is not used.
      Call(fields, member::kFieldsUpdate);
    }
    GetObject(window, member::kWindowActivePane, Connection(Role::kPane));
    PutLong(Connection(Role::kPane), member::kPaneHorizontalPercentScrolled, 0);
  }
  if (HWND found = GetActiveWindow()) RaiseWindow(found, true);
  if (generation.modernWindow) {
    zoom.ReleaseDispatch();
    Connection(Role::kPane).ReleaseDispatch();
  } else {
    GetObject(view, member::kViewZoom, zoom);
    PutLong(zoom, member::kZoomPercentage, 100);
    PutBool(window, member::kWindowDisplayHorizontalScrollBar, true);
    zoom.ReleaseDispatch();
  }
}

void CMSWord::TurnOffPrintPreview() {
  COleDispatchDriver& application = Connection(Role::kApplication);
  if (rpt::word::GetBool(application, member::kAppPrintPreview))
    rpt::word::PutBool(application, member::kAppPrintPreview, false);
}

void CMSWord::ShowStartupError(const char* text) { ::MessageBox(nullptr, text, m_strMainProgramName, MB_OK); }

void CMSWord::ShowAutomationError(COleDispatchException* exception) {
  CString text = kAutomationErrorPrefix;
  if (exception != nullptr) text += exception->m_strDescription;
  ::MessageBox(nullptr, text, m_strMainProgramName, MB_OK);
}

void CMSWord::ShowAutomationError(COleException* exception) {
  CString text = kAutomationErrorPrefix;
  if (exception != nullptr) text += exception->GetMessage();
  ::MessageBox(nullptr, text, m_strMainProgramName, MB_OK);
}

// ---- Word's window -------------------------------------------------------------------

HWND CMSWord::GetActiveWindow() {
  // Without Word (not connected, or handed over) there is no window of it:
  // the titles would come out empty, and an empty or " - " title could
  // raise somebody else's window after ten seconds of waiting.
  if (Connection(Role::kApplication).m_lpDispatch == nullptr) return nullptr;
  const rpt::word::GenerationTable& generation = Generation();
  const CString caption = rpt::word::GetText(Connection(Role::kApplication), member::kAppCaption);
  CString titles[2];
  int titleCount = 1;
  if (!generation.documentNameInTitle) {
    titles[0] = caption;
  } else {
    const CString name = rpt::word::GetText(Connection(Role::kActiveDocument), member::kDocName);
    titles[0] = name + " - " + caption;
    if (generation.compatibilityTitle) {
      titles[1] = name + CString(std::string_view(rpt::Utf16ToAnsi(kCompatibilityMode))) + caption;
      titleCount = 2;
    }
  }
  // The first look tries the usual title only; every retry tries them all.
  if (HWND found = ::FindWindowA(nullptr, titles[0])) return found;
  // The default desktop knows no windows (a headless office engine never
  // shows one): a window missing now never shows up, so there is nothing
  // to wait for.
  if (!rpt::IsDesktopServiceInstalled()) return nullptr;
  for (int retry = 0; retry < kWindowRetries; ++retry) {
    ::Sleep(kRetryPause);
    for (int i = 0; i < titleCount; ++i)
      if (HWND found = ::FindWindowA(nullptr, titles[i])) return found;
  }
  return nullptr;
}

void CMSWord::RaiseWindow(HWND window, bool placeCursor) {
  ::ShowWindow(window, SW_MAXIMIZE);
  ::SetForegroundWindow(window);
  ::SetActiveWindow(window);
  ::BringWindowToTop(window);
  if (!placeCursor) return;
  RECT client;
  ::GetClientRect(window, &client);
  POINT centre;
  centre.x = (client.right - client.left) / 2;
  centre.y = (client.bottom - client.top) / 2;
  HWND child = ::ChildWindowFromPointEx(window, centre, CWP_SKIPINVISIBLE);
  if (child == nullptr) return;
  RECT area;
  ::GetClientRect(child, &area);
  POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
  ::ClientToScreen(child, &corners[0]);
  ::ClientToScreen(child, &corners[1]);
  if (IsOffice2007orHigher()) ::Sleep(kCursorPause);
  ::SetCursorPos((corners[0].x + corners[1].x) / 2, corners[1].y - 5);
}

void CMSWord::BringWindowToTop() {
  if (HWND found = GetActiveWindow()) RaiseWindow(found, false);
}

void CMSWord::SetVisible(int show) {
  TurnOffPrintPreview();
  rpt::word::PutBool(Connection(Role::kApplication), member::kAppVisible, show != 0);
}

// ---- documents ----------------------------------------------------------------------

void CMSWord::New() {
  const rpt::word::GenerationTable& generation = Generation();
  rpt::word::CallObject(Connection(Role::kDocuments), generation.newAddId, Args().Fixed(generation.newAddArgs),
                        Connection(Role::kActiveDocument));
  rpt::word::GetObject(Connection(Role::kApplication), member::kAppSelection, Connection(Role::kSelection));
  TakeDocumentStyles();
}

void CMSWord::Open(CString path) {
  const rpt::word::GenerationTable& generation = Generation();
  rpt::word::CallObject(Connection(Role::kDocuments), generation.openId, Args().Text(path).Fixed(generation.openArgs),
                        Connection(Role::kActiveDocument));
  TakeDocumentStyles();
}

bool CMSWord::Save() {
  COleDispatchDriver& document = Connection(Role::kActiveDocument);
  if (document.m_lpDispatch == nullptr) return false;
  try {
    rpt::word::Call(document, member::kDocSave);
  } catch (CException* failure) {
    failure->Delete();
    return false;
  }
  return true;
}

bool CMSWord::SaveAs(CString path, int format) {
  const rpt::word::GenerationTable& generation = Generation();
  COleDispatchDriver& document = Connection(Role::kActiveDocument);
  if (document.m_lpDispatch == nullptr) return false;
  Args args;
  args.Text(path);
  if (format == 0)
    args.Omitted();
  else
    args.Short(generation.saveAsFormat);
  for (int i = 2; i < generation.saveAsArgCount; ++i) args.Omitted();
  try {
    rpt::word::Call(document, generation.saveAsId, args);
  } catch (CException* failure) {
    failure->Delete();
    return false;
  }
  return true;
}

// Closing without saving: in a Word the writer started, every document; in
// a Word the user already had open, only the writer's own, so the user's
// other documents keep their unsaved changes.
void CMSWord::Close() {
  if (m_bStartedWord)
    rpt::word::Call(Connection(Role::kDocuments), member::kDocumentsClose, Args().Bool(false).Bool(false).Bool(false));
  else
    CloseOwnDocument();
}

// The writer's document in the user's Word, closed without saving.  The
// connection to it goes with it, so a second Close or a Quit after Close
// sends nothing instead of calling a document Word no longer has.
void CMSWord::CloseOwnDocument() {
  COleDispatchDriver& document = Connection(Role::kActiveDocument);
  rpt::word::Call(document, member::kDocClose, Args().Bool(false).Bool(false).Bool(false));
  document.ReleaseDispatch();
}

void CMSWord::WindowClose() {
  COleDispatchDriver window;
  rpt::word::GetObject(Connection(Role::kActiveDocument), member::kDocActiveWindow, window);
  rpt::word::Call(window, member::kWindowClose, Args().Bool(false).Bool(false));
}

// Only a Word the writer started is quit; in the user's own Word the
// writer's document is closed instead.  The connections stay.
void CMSWord::Quit() {
  if (m_bStartedWord)
    rpt::word::Call(Connection(Role::kApplication), member::kAppQuit, Args().Bool(false).Bool(false).Bool(false));
  else
    CloseOwnDocument();
}

// ---- views and zoom -------------------------------------------------------------------

long CMSWord::GetViewType() { return rpt::word::GetLong(Connection(Role::kView), member::kViewType); }

void CMSWord::SetViewType(long type) { rpt::word::PutLong(Connection(Role::kView), member::kViewType, type); }

void CMSWord::SetPercentage(long percentage) { SetZoom(member::kZoomPercentage, percentage); }

void CMSWord::SetPageFit(long fit) { SetZoom(member::kZoomPageFit, fit); }

// The zoom is held only for the length of one setting.
void CMSWord::SetZoom(DISPID setting, long value) {
  COleDispatchDriver& zoom = Connection(Role::kZoom);
  rpt::word::GetObject(Connection(Role::kView), member::kViewZoom, zoom);
  rpt::word::PutLong(zoom, setting, value);
  zoom.ReleaseDispatch();
}

void CMSWord::SetShowFieldCodes(int show) {
  if (!m_bLaunched) return;
  rpt::word::PutBool(Connection(Role::kView), member::kViewShowFieldCodes, show != 0);
}

// ---- the end of writing --------------------------------------------------------------

// Field codes and paragraph marks hidden, the selection's formatting reset
// by typing and cutting a blank, the undo list cleared, and the find taken
// for the caller with the selection at the start of the document.
void CMSWord::BeginFinish(COleDispatchDriver& find) {
  using namespace rpt::word;
  COleDispatchDriver& view = Connection(Role::kView);
  COleDispatchDriver& selection = Connection(Role::kSelection);
  PutBool(view, member::kViewShowFieldCodes, false);
  PutBool(view, member::kViewShowParagraphs, false);
  Call(selection, member::kSelTypeText, Args().Text(" "));
  Call(selection, member::kSelMoveLeft,
       Args().LongByReference(wd::kCharacter).LongByReference(1).LongByReference(wd::kExtend));
  Call(selection, member::kSelCut);
  Call(Connection(Role::kActiveDocument), member::kDocUndoClear);
  GetObject(selection, member::kSelFind, find);
  Call(selection, member::kSelHomeKey, Args().LongByReference(wd::kStory).LongByReference(wd::kMove));
  Call(find, member::kFindClearFormatting);
}

void CMSWord::DeleteFoundText(COleDispatchDriver& find) {
  using namespace rpt::word;
  const GenerationTable& generation = Generation();
  const Args findArgs = Args().Fixed(generation.findArgs);
  for (int hits = 0; hits < kMaxFindHits && CallBool(find, generation.findExecuteId, findArgs); ++hits) {
    Call(Connection(Role::kSelection), member::kSelDelete, Args().LongByReference(wd::kCharacter).LongByReference(1));
    if (generation.clearFormattingInFindLoop) Call(find, member::kFindClearFormatting);
  }
}

// Word goes to the user: the writer lets the table, view and window go and
// drops its pointer to Word without releasing it, so Word stays open with
// the document and every later call through the Application connection is
// ignored.
void CMSWord::HandOver() {
  Connection(Role::kTable).ReleaseDispatch();
  Connection(Role::kView).ReleaseDispatch();
  Connection(Role::kWindow).ReleaseDispatch();
  Connection(Role::kApplication).DetachDispatch();
}

void CMSWord::Finish(int show) {
  using namespace rpt::word;
  if (!m_bLaunched) return;
  {
    COleDispatchDriver find;
    BeginFinish(find);
    DeleteFoundText(find);
    if (IsOffice2007orHigher()) {
      COleDispatchDriver& zoom = Connection(Role::kZoom);
      GetObject(Connection(Role::kView), member::kViewZoom, zoom);
      PutLong(zoom, member::kZoomPercentage, 100);
      PutBool(Connection(Role::kApplication), member::kAppScreenUpdating, true);
      zoom.ReleaseDispatch();
    }
  }
  Call(Connection(Role::kSelection), member::kSelHomeKey,
       Args().LongByReference(wd::kStory).LongByReference(wd::kMove));
  if (show != 0) SetVisible(1);
  HandOver();
}

void CMSWord::Finish2(int) {
  if (!m_bLaunched) return;
  {
    COleDispatchDriver find;
    BeginFinish(find);
  }
  HandOver();
}
