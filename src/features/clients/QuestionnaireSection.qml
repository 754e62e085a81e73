pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.Clients

// One section of the expanded questionnaire: its header over a box of
// label/value rows.
Column {
    id: section

    required property string title
    required property string icon
    required property QuestionnaireRowsModel rows

    spacing: 8
    bottomPadding: 20

    Row {
        spacing: 8
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: section.icon
            size: 18
            color: Colors.primaryBlue
        }
        Text {
            objectName: "sectionTitle"
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: section.title
            font.bold: true
            font.pixelSize: Type.bodyPlus
            color: Colors.grey900
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Rectangle {
        width: section.width
        height: rowColumn.implicitHeight + 16
        radius: 8
        color: Colors.grey50
        Column {
            id: rowColumn
            x: 12
            y: 8
            width: parent.width - 24
            Repeater {
                model: section.rows
                delegate: Row {
                    id: dataRow
                    required property string label
                    required property string value
                    required property bool cut
                    required property string wholeValue
                    topPadding: 4
                    bottomPadding: 4
                    // Read as one line: "Wzrost: 180 cm". A long answer's
                    // button stays on the tree beside it.
                    Accessible.role: Accessible.StaticText
                    Accessible.name: dataRow.label + ": " + dataRow.value
                    Text {
                        textFormat: Text.PlainText
                        width: 120
                        text: dataRow.label
                        color: Colors.grey600
                        font.pixelSize: Type.label
                    }
                    Column {
                        width: rowColumn.width - 120
                        Text {
                            objectName: "rowValue"
                            textFormat: Text.PlainText
                            width: parent.width
                            text: dataRow.value
                            wrapMode: Text.Wrap
                            font.pixelSize: Type.label
                            font.weight: FontWeights.medium
                            color: Colors.grey900
                        }
                        // Only a long answer, shown in part, has one.
                        Repeater {
                            model: dataRow.cut ? 1 : 0
                            delegate: FullTextButton {
                                objectName: "rowValueFullButton"
                                title: dataRow.label
                                fullText: dataRow.wholeValue
                            }
                        }
                    }
                }
            }
        }
    }
}
