#pragma once
// "Reset menu'er" of the graphic-editor settings: hides the main window's
// tool windows (those of the slots under "\Software\qel\tyx\menus" and the
// text-parameter, selection-tree and function windows), stores every slot
// as not shown when the key exists, and deletes the tool windows' own
// placement keys under "\Software\qel\winstate\tyx\", so that they open at
// their first places when shown again.

class TTyxMainForm;

void ResetMenusReg(TTyxMainForm &form);
