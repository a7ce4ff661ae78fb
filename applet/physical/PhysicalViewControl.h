// The physical view control: draws the cabinet or grid of a view definition file with the
// state of every slot, and reports clicks, double clicks, right clicks and key releases.
#pragma once

#include <QWidget>

#include <map>
#include <memory>

#include "applet/physical/DefinitionFile.h"
#include "platform/ui/Palette.h"

namespace vrel::physical {

// Events of the control (the numbers are their dispatch ids).
enum SlotEvent : int { kClick = 1, kDoubleClick = 2, kRightClick = 4 };

class PhysicalViewEvents {
 public:
  virtual ~PhysicalViewEvents() = default;
  // A slot event: the slot's location and slot code, 0, the point in the control's
  // client coordinates, the mouse button (1 left, 2 right).
  virtual void OnSlotEvent(int event, long location, long slot_code, long reserved, long x, long y, short button) = 0;
  // A released key: its virtual key code (the handler may change it) and the shift state
  // (1 shift, 2 control, 4 alt).
  virtual void OnKeyUp(short& key_code, short shift) = 0;
};

class PhysicalViewControl : public QWidget {
 public:
  explicit PhysicalViewControl(QWidget* parent = nullptr);

  void SetEvents(PhysicalViewEvents* events) { events_ = events; }

  // Dispatch members.
  // Loads the definition file; an empty path, or a file that is no definition, leaves
  // the control without a view (slot states are kept).
  void SetDefinitionFile(const std::string& path);
  const std::string& GetDefinitionFile() const { return path_; }
  void SetSlotState(long location, long slot_code, long reserved);
  // The slot code last set for the location; an empty slot of its kind before that.
  long GetSlotState(long location) const;
  long IsHighlighted(long location) const;
  void SetHighlight(long location, long on);
  // The colours of the loaded view (none without one); the control keeps it.
  const LOGPALETTE* GetPalette() const { return &palette_; }

  bool HasView() const { return loaded_; }
  const ViewDefinition& Definition() const { return definition_; }
  // The slot under a point of the client area; false for none.
  bool SlotAt(QPoint point, SlotPlace& slot) const;
  // Where a slot is drawn in the client area (empty for a location the view lacks).
  QRect SlotRect(long location) const;
  // The text a slot shows: a device's number, with its state where that fits whole.
  QString SlotLabel(long location) const;
  // The canvas at the smallest scale where every slot still holds a line of text and a
  // two-digit number; empty without a view. The control's minimum size.
  QSize LegibleSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  struct Slot {
    long code = 0;
    bool set = false;
    bool highlighted = false;
  };
  // Canvas to client: scale and offset that fit the canvas in the widget.
  struct Fit {
    double scale;
    double dx;
    double dy;
  };
  Fit FitCanvas() const;
  QColor ColourOf(int colour) const;
  QColor SlotColour(long location, long code) const;
  void DrawSlot(class QPainter& painter, const Fit& fit, const SlotPlace& place) const;
  void DrawLabels(QPainter& painter, const Fit& fit) const;
  void FireSlotEvent(int event, QMouseEvent* mouse);

  PhysicalViewEvents* events_ = nullptr;
  std::string path_;
  bool loaded_ = false;
  ViewDefinition definition_;
  LOGPALETTE palette_;
  std::map<long, Slot> slots_;
};

}  // namespace vrel::physical
