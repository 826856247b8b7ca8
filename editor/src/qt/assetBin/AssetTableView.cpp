/*
 * Fills an item model from the data source, remembers one selected row and paints that row's
 * gradient under the transparent cells. A reload replaces all cells and then selects a row again;
 * from there on selectionChanged follows the user, puts the old row back when the selection
 * becomes empty and calls the handler when the row differs. m_restoring mutes selectionChanged
 * while the table is changing itself.
 */
#include "editor/qt/assetBin/AssetTableView.h"

#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace VtEditor {

namespace {

// Cells draw their icon and text only: the table paints the selected row itself.
class AssetTableCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, QModelIndex const& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Without these two flags the style draws neither its highlight nor a focus frame over the
        // gradient that paintEvent has already put down.
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        option->palette.setColor(QPalette::Text, Qt::white);
    }
};

constexpr int assetTableRowHeight = 20;

} // namespace

AssetTableView::AssetTableView(QWidget* parent)
    : QTableView(parent), m_model(new QStandardItemModel(this)),
      // The list's gradient until the asset bin gives it its own.
      m_gradientTop(QColor::fromRgbF(0.431f, 0.431f, 0.431f)),
      m_gradientBottom(QColor::fromRgbF(0.22f, 0.22f, 0.22f)) {
    // The model is a child of the table, so Qt deletes it along with the table.
    setModel(m_model);
    setItemDelegate(new AssetTableCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    // Clicks select a row without taking the keyboard from the widget that has it.
    setFocusPolicy(Qt::NoFocus);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(assetTableRowHeight);
    horizontalHeader()->setStretchLastSection(true);
    setIconSize(QSize(16, 16));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setStyleSheet("QTableView { background: transparent; }");
    // The style's own highlight of the selected row would cover the gradient.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Highlight, Qt::transparent);
    setPalette(palette);
}

AssetTableView::~AssetTableView() = default;

void AssetTableView::setColumnIdentifiers(QStringList identifiers) {
    m_columnIdentifiers = std::move(identifiers);
    reloadData();
}

void AssetTableView::setDataSource(AssetTableDataSource* dataSource) {
    m_dataSource = dataSource;
    reloadData();
}

// Keeps the selected row by its number, not by its content. With row 2 selected, a reload to 5
// rows selects row 2 again, while a reload to 2 rows falls back to row 0.
void AssetTableView::reloadData() {
    int const keep = m_selectedRow;
    m_restoring = true;
    // Clearing drops the columns as well as the rows, so both counts are set again before cells
    // are placed.
    m_model->clear();
    int const rows = m_dataSource ? m_dataSource->numberOfRowsInTableView() : 0;
    m_model->setColumnCount(static_cast<int>(m_columnIdentifiers.size()));
    m_model->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < m_columnIdentifiers.size(); ++column) {
            QVariant const value = m_dataSource->objectValueForTableColumn(m_columnIdentifiers[column], row);
            auto* cell = new QStandardItem();
            if (value.typeId() == QMetaType::QImage) {
                // A null image leaves the cell without icon or text.
                QImage const image = value.value<QImage>();
                if (!image.isNull())
                    cell->setData(QPixmap::fromImage(image), Qt::DecorationRole);
            } else {
                cell->setText(value.toString());
            }
            // The model takes ownership of the cell.
            m_model->setItem(row, column, cell);
        }
    }
    // The last column is left out because it stretches over the remaining width.
    for (int column = 0; column + 1 < m_columnIdentifiers.size(); ++column)
        setColumnWidth(column, 24);
    m_restoring = false;
    // Forgetting the old row after the flag is lifted makes selectionChanged treat the row
    // selected next as new, so the handler hears of each reload that has rows, even when the
    // number is the same. Without rows it stays -1 and no handler runs.
    m_selectedRow = -1;
    if (rows > 0)
        selectRow(keep >= 0 && keep < rows ? keep : 0);
}

void AssetTableView::setGradient(QColor const& top, QColor const& bottom) {
    m_gradientTop = top;
    m_gradientBottom = bottom;
    viewport()->update();
}

void AssetTableView::selectionChanged(QItemSelection const& selected, QItemSelection const& deselected) {
    QTableView::selectionChanged(selected, deselected);
    if (m_restoring)
        return;
    QModelIndexList const rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        // One row stays selected: the one that was.
        if (m_selectedRow >= 0 && m_selectedRow < m_model->rowCount()) {
            // selectRow enters selectionChanged again; the flag stops that inner call after the
            // base class has done its part.
            m_restoring = true;
            selectRow(m_selectedRow);
            m_restoring = false;
        }
        return;
    }
    int const row = rows.first().row();
    if (row == m_selectedRow)
        return;
    // Stored before the handler runs, so that selectedRow() already answers the new row there.
    m_selectedRow = row;
    viewport()->update();
    if (m_selectionDidChange)
        m_selectionDidChange();
}

void AssetTableView::paintEvent(QPaintEvent* event) {
    if (m_selectedRow >= 0) {
        QRect const row(0, rowViewportPosition(m_selectedRow), viewport()->width(), rowHeight(m_selectedRow));
        QPainter painter(viewport());
        QLinearGradient gradient(row.topLeft(), row.bottomLeft());
        gradient.setColorAt(0, m_gradientTop);
        gradient.setColorAt(1, m_gradientBottom);
        painter.fillRect(row, gradient);
        painter.save();
        // The half-pixel shift and the size reduced by one put the outline on whole pixels inside
        // the row: at a width of 200 the line's centre runs from 0.5 to 199.5.
        painter.translate(0.5, 0.5);
        painter.setPen(QPen(QColor::fromRgbF(0.145f, 0.145f, 0.145f), 1));
        painter.drawRect(QRectF(row.x(), row.y(), row.width() - 1, row.height() - 1));
        painter.restore();
    }
    // The cells come last, on top of the gradient. The painter above has ended with its block,
    // since the base class opens its own on the same viewport.
    QTableView::paintEvent(event);
}

} // namespace VtEditor
