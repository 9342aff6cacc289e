/*
 * Finds a menu row by its exact name and turns a row into a runnable command.
 */
#include "app/ZvkMenuTable.h"

const TrecZvk4MenuItemDef* MenuTable_FindRow(std::span<const TrecZvk4MenuItemDef> ATable, const QString& AName)
{
    for (const TrecZvk4MenuItemDef& row : ATable)
        if (AName == QLatin1String(row.Name))
            return &row;
    return nullptr;
}

TrecZvk4KeyCommand MenuTable_CommandOfRow(const TrecZvk4MenuItemDef& ARow)
{
    TrecZvk4KeyCommand command;
    command.Name = QString::fromUtf8(ARow.Command);
    const QString args = QString::fromUtf8(ARow.Args);
    // Splitting an empty string would yield one empty argument instead of none.
    if (!args.isEmpty())
        command.Args = args.split(QLatin1Char('|'));
    return command;
}
