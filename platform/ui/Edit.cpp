/*
 * Maps the framework's edit control onto Qt widgets. CreateEditWidget builds a multi-line EditBox
 * when ES_MULTILINE is set, and a one-line EditLine otherwise. Both take style bits through
 * ApplyStyle, answer EM_ messages in HandleMessage and report changes to the parent as EN_CHANGE.
 * Text that the layer sets itself goes in under a QuietControl scope, so the Qt signal stays
 * silent and one EN_CHANGE is sent afterwards. The CEdit methods at the end pack their arguments
 * into the EM_ messages that HandleMessage answers.
 */
#include "platform/ui/Edit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "platform/ui/ControlWidgets.h"
#include "platform/ui/QtText.h"

namespace vrel::ui {

namespace {

// The cap on one-line text length. It is the starting limit, and EM_LIMITTEXT falls back to it for
// 0 or any larger value. EditBox answers both limit messages with it.
constexpr int kDefaultLimit = 32767;

// A one-line edit. User typing and every text change the layer makes send EN_CHANGE.
class EditLine : public QLineEdit, public WindowClass, public QuietControl {
 public:
  EditLine(DWORD style, QWidget* parent) : QLineEdit(parent) {
    setMaxLength(kDefaultLimit);
    ApplyStyle(style);
    // textEdited covers user typing. Changes made through SetText and EM_REPLACESEL run in a quiet
    // scope and send their own single EN_CHANGE.
    connect(this, &QLineEdit::textEdited, this, [this] {
      if (!Quiet()) NotifyParent(this, EN_CHANGE);
    });
  }

  CString Text() const override { return FromQt(text()); }
  void SetText(const CString& text) override {
    {
      // The scope keeps Quiet() true while setText runs, so no second notice goes out. The
      // EN_CHANGE after the block is sent even when the text did not change.
      Scope quiet(*this);
      setText(ToQt(text));
    }
    NotifyParent(this, EN_CHANGE);
  }

  void ApplyStyle(DWORD style) override {
    setEchoMode((style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
    setReadOnly((style & ES_READONLY) != 0);
  }

  bool HandleMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override {
    switch (message) {
      case EM_LIMITTEXT:
        // WPARAM is unsigned, so no value is negative. For example, 0 gives 32767, 100 gives 100
        // and 40000 gives 32767.
        setMaxLength(wparam == 0 || wparam > kDefaultLimit ? kDefaultLimit : static_cast<int>(wparam));
        return true;
      case EM_GETLIMITTEXT:
        result = maxLength();
        return true;
      case EM_SETSEL:
        SelectRange(static_cast<int>(wparam), static_cast<int>(lparam));
        return true;
      case EM_GETSEL:
        // Start goes in the low word and end in the high word; GetSel unpacks them that way. With
        // the cursor at 3 and nothing selected, both words are 3.
        result = static_cast<LRESULT>(MAKEWPARAM(SelectionStart(), SelectionStart() + selectedText().size()));
        return true;
      case EM_REPLACESEL:
        {
          Scope quiet(*this);
          // lparam is a char string; CEdit::ReplaceSel sends "" in place of null.
          insert(ToQt(reinterpret_cast<const char*>(lparam)));
        }
        NotifyParent(this, EN_CHANGE);
        return true;
      case EM_GETLINECOUNT:
        result = 1;
        return true;
      case EM_SETREADONLY:
        setReadOnly(wparam != 0);
        result = TRUE;
        return true;
      case EM_SETPASSWORDCHAR:
        // Only whether wparam is nonzero matters: any character turns on Password echo, and 0
        // turns it off.
        setEchoMode(wparam ? QLineEdit::Password : QLineEdit::Normal);
        return true;
      default:
        return false;
    }
  }

 private:
  // With no selection the cursor position serves as the start, so EM_GETSEL reports an empty range
  // at the cursor.
  int SelectionStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
  // Start -1 clears the selection. End -1, or any end past the text, clamps to the length. For
  // "hello", (2, -1) selects from 2 with length 3.
  void SelectRange(int start, int end) {
    if (start < 0) {
      deselect();
      return;
    }
    int length = static_cast<int>(text().size());
    if (end < 0 || end > length) end = length;
    if (start > length) start = length;
    setSelection(start, end - start);
  }
};

// A multi-line edit; lines break with "\r\n" in its text, as the framework gives them.
class EditBox : public QPlainTextEdit, public WindowClass, public QuietControl {
 public:
  EditBox(DWORD style, QWidget* parent) : QPlainTextEdit(parent) {
    // ES_AUTOHSCROLL turns wrapping off, so long lines scroll sideways; without it, lines wrap at
    // the widget width.
    setLineWrapMode((style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    ApplyStyle(style);
    // textChanged also fires for changes the layer makes, so the Quiet check is what keeps SetText
    // and EM_REPLACESEL to one EN_CHANGE each.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
      if (!Quiet()) NotifyParent(this, EN_CHANGE);
    });
  }

  // Qt keeps line breaks as "\n", so "a\nb" comes out as "a\r\nb".
  CString Text() const override { return FromQt(toPlainText().replace('\n', QStringLiteral("\r\n"))); }
  void SetText(const CString& text) override {
    {
      Scope quiet(*this);
      // Each "\r\n" pair becomes "\n" before Qt sees it; a lone "\r" is left as it is.
      setPlainText(ToQt(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    NotifyParent(this, EN_CHANGE);
  }

  void ApplyStyle(DWORD style) override { setReadOnly((style & ES_READONLY) != 0); }

  bool HandleMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override {
    switch (message) {
      case EM_GETLINECOUNT:
        // blockCount counts paragraphs, not wrapped screen lines, and an empty document still has
        // one block.
        result = document()->blockCount();
        return true;
      case EM_LINESCROLL:
        // lparam carries lines and wparam carries characters, matching the order in which
        // LineScroll packs them. Each is added to its scroll bar's current value.
        verticalScrollBar()->setValue(verticalScrollBar()->value() + static_cast<int>(lparam));
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + static_cast<int>(wparam));
        return true;
      case EM_SETSEL:
        SelectRange(static_cast<int>(wparam), static_cast<int>(lparam));
        return true;
      case EM_REPLACESEL:
        {
          Scope quiet(*this);
          insertPlainText(ToQt(reinterpret_cast<const char*>(lparam)).replace(QStringLiteral("\r\n"),
                                                                            QStringLiteral("\n")));
        }
        NotifyParent(this, EN_CHANGE);
        return true;
      case EM_SETREADONLY:
        setReadOnly(wparam != 0);
        result = TRUE;
        return true;
      case EM_LIMITTEXT:
      case EM_GETLIMITTEXT:
        // Here EM_LIMITTEXT changes nothing; both messages report the fixed cap.
        result = kDefaultLimit;
        return true;
      default:
        return false;
    }
  }

 private:
  // Positions count "\r\n" as two characters, as the framework does.
  int ToDocumentPosition(int position) const {
    QString text = toPlainText();
    int doc = 0;
    // Each "\n" counts as two framework characters. For "ab\ncd", position 4 walks a(1), b(2),
    // \n(4) and stops at index 3, which is 'c'. Position 3 falls inside the pair and also gives 3.
    // Positions past the end clamp to the text size.
    for (int chars = 0; doc < text.size() && chars < position; ++doc) chars += text[doc] == '\n' ? 2 : 1;
    return doc;
  }
  void SelectRange(int start, int end) {
    QTextCursor cursor = textCursor();
    if (start < 0) {
      cursor.clearSelection();
    } else {
      int length = static_cast<int>(toPlainText().size());
      cursor.setPosition(ToDocumentPosition(start));
      // The anchor stays at start and the cursor moves to end; end -1 selects to the end of the
      // text.
      cursor.setPosition(end < 0 ? length : ToDocumentPosition(end), QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
  }
};

}  // namespace

QWidget* CreateEditWidget(DWORD style, QWidget* parent) {
  // EditLine does not read ES_AUTOHSCROLL; only EditBox uses it.
  if (style & ES_MULTILINE) return new EditBox(style, parent);
  return new EditLine(style, parent);
}

}  // namespace vrel::ui

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControlWindow(vrel::ui::ControlKind::Edit, "", style, rect, parent, id);
}

// SendMessage is not const, so a const getter casts constness away to ask.
UINT CEdit::GetLimitText() const { return static_cast<UINT>(const_cast<CEdit*>(this)->SendMessage(EM_GETLIMITTEXT)); }

// no_scroll is not passed on.
void CEdit::SetSel(int start, int end, BOOL) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

void CEdit::GetSel(int& start, int& end) const {
  auto packed = static_cast<WPARAM>(const_cast<CEdit*>(this)->SendMessage(EM_GETSEL));
  start = LOWORD(packed);
  end = HIWORD(packed);
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL) { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text ? text : "")); }

int CEdit::GetLineCount() const { return static_cast<int>(const_cast<CEdit*>(this)->SendMessage(EM_GETLINECOUNT)); }

void CEdit::LineScroll(int lines, int chars) {
  // Characters go in wparam and lines in lparam, the order in which EditBox's EM_LINESCROLL reads
  // them.
  SendMessage(EM_LINESCROLL, static_cast<WPARAM>(chars), static_cast<LPARAM>(lines));
}

BOOL CEdit::SetReadOnly(BOOL read_only) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, read_only)); }

// The cast through unsigned char keeps a negative char from becoming a huge WPARAM.
void CEdit::SetPasswordChar(char c) { SendMessage(EM_SETPASSWORDCHAR, static_cast<unsigned char>(c)); }
