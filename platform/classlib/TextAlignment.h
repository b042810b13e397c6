#pragma once
// Where a caption lies across its control: shared by labels, check boxes and panels.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
