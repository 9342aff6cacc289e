#pragma once

class QWidget;

// The question before a modified document is closed or replaced. Returns the modal result:
// 6 save, 7 do not save, 2 cancel (also for Esc or closing the box).
int ExecuteQuerySave(QWidget* AParent);
