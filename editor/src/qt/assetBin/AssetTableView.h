// The asset bin's category list: a table whose rows and cell values come from its data source by
// column identifier, whose selected row is filled with a vertical gradient and outlined, and which
// always keeps one row selected once it has rows (a click beside the rows or a Ctrl-click on the
// selected row leaves the selection as it was). Main thread only; the data source is not owned.
#pragma once

#include <QColor>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <functional>

class QStandardItemModel;

namespace VtEditor {

class AssetTableDataSource {
public:
    virtual ~AssetTableDataSource() = default;
    virtual int numberOfRowsInTableView() const = 0;
    // The value of the row under the column's identifier: an image shows as the row's icon, text as
    // its name.
    virtual QVariant objectValueForTableColumn(QString const& identifier, int row) const = 0;
};

class AssetTableView : public QTableView {
public:
    explicit AssetTableView(QWidget* parent = nullptr);
    ~AssetTableView() override;

    void setColumnIdentifiers(QStringList identifiers);
    QStringList const& columnIdentifiers() const { return m_columnIdentifiers; }
    void setDataSource(AssetTableDataSource* dataSource);
    void reloadData();

    // The selected row's fill, from its top to its bottom.
    void setGradient(QColor const& top, QColor const& bottom);
    QColor gradientTop() const { return m_gradientTop; }
    QColor gradientBottom() const { return m_gradientBottom; }

    // -1 before there are rows.
    int selectedRow() const { return m_selectedRow; }
    void setSelectionDidChange(std::function<void()> handler) { m_selectionDidChange = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void selectionChanged(QItemSelection const& selected, QItemSelection const& deselected) override;

private:
    QStandardItemModel* m_model;
    AssetTableDataSource* m_dataSource = nullptr;
    QStringList m_columnIdentifiers;
    QColor m_gradientTop;
    QColor m_gradientBottom;
    int m_selectedRow = -1;
    bool m_restoring = false;
    std::function<void()> m_selectionDidChange;
};

} // namespace VtEditor
